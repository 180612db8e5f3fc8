/*
 * Pins how engine::Format turns numbers into text and how it rounds them, mostly with tables of
 * input and expected result. The default texts are the shortest digits that read back to the same
 * number, Fixed and OptionalDigits work to a given number of decimals, and Named picks a form by
 * its format name. Two rounding rules live side by side: RoundHalfToEven takes 2.5 to 2, while
 * Fixed writes it as 3. An unknown format name does not fail: it is logged and the default text is
 * used.
 */
#include "engine/Format.h"
#include "engine/Log.h"

#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

using engine::Format;

namespace {

constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr double kInf = std::numeric_limits<double>::infinity();

using FormatTest = qel::test::Fresh;

// 123456789 is stored as the float 123456792, but the eight digits 12345679 are enough to find
// that float again, so a zero fills the last place: 123456790. Exponents appear from 1E+09 upwards
// and from 1E-05 downwards in these rows, and negative zero loses its sign.
TEST_F(FormatTest, FloatTextIsShortestInvariantText) {
    struct Case { float value; const char* text; };
    const Case cases[] = {
        {1.5f, "1.5"},           {2.0f, "2"},           {0.1f, "0.1"},          {0.3f, "0.3"},
        {-0.25f, "-0.25"},       {1.0f / 3.0f, "0.33333334"},                   {100.0f, "100"},
        {-60.0f, "-60"},         {16777216.0f, "16777216"},                     {123456789.0f, "123456790"},
        {1e8f, "100000000"},     {1e9f, "1E+09"},       {0.0001f, "0.0001"},    {1e-5f, "1E-05"},
        {1.5e-7f, "1.5E-07"},    {0.0f, "0"},           {-0.0f, "0"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::nanf(""), "NaN"},  {kInfF, "Infinity"},   {-kInfF, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::FloatText(c.value), c.text) << c.text;
}

// The sum 0.1 + 0.2 needs all 17 digits, because the shorter 0.3 reads back as a different double.
// Plain digits last longer than for floats: 1e16 is still written out, 1e17 is not.
TEST_F(FormatTest, DoubleTextIsShortestInvariantText) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {0.1 + 0.2, "0.30000000000000004"}, {1.2, "1.2"},         {123.4, "123.4"},     {-7.0, "-7"},
        {1e-5, "1E-05"},                    {0.0001, "0.0001"},   {1e16, "10000000000000000"},
        {1e17, "1E+17"},                    {1.5e300, "1.5E+300"}, {5e-324, "5E-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {-0.0, "0"},                        {std::nan(""), "NaN"}, {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::DoubleText(c.value), c.text) << c.text;
}

TEST_F(FormatTest, FloatTextReadsBackToTheSameFloat) {
    // A spread of bit patterns over all finite positive floats, subnormals included.
    for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 0x000F4243u) {
        float value;
        // Copying the bytes gives the float with exactly these bits. The loop stops short of
        // 0x7F800000, the pattern of infinity, and its step of 1000003 gives 2140 samples.
        std::memcpy(&value, &bits, sizeof value);
        const std::string text = Format::FloatText(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        // A comma would mean that a locale's decimal sign or digit grouping had got into the text.
        EXPECT_EQ(text.find(','), std::string::npos);
    }
}

TEST_F(FormatTest, RoundHalfToEvenTakesTheEvenNeighbour) {
    struct Case { double value; double rounded; };
    // 0.49999999999999994 and 4503599627370497 catch rounding done by adding 0.5 and cutting: the
    // sum itself rounds up, giving 1 and 4503599627370498.
    const Case cases[] = {
        {0.5, 0.0},   {1.5, 2.0},   {2.5, 2.0},   {3.5, 4.0},   {-2.5, -2.0}, {-1.5, -2.0},
        {-0.5, -0.0}, {2.4, 2.0},   {2.6, 3.0},   {-2.6, -3.0}, {0.49999999999999994, 0.0},
        {4503599627370497.0, 4503599627370497.0}, {1e300, 1e300},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::RoundHalfToEven(c.value), c.rounded) << c.value;
    // NaN is not equal to itself, so it cannot be a row in the table above.
    EXPECT_TRUE(std::isnan(Format::RoundHalfToEven(std::nan(""))));
    EXPECT_EQ(Format::RoundHalfToEven(kInf), kInf);
}

// The tie rule applies to the last kept digit: 2.25 lies between 2.2 and 2.3 and takes the even
// 2.2, while 0.375 takes 0.38. A negative digit count acts as 0, and asking for 20 digits returns
// the value as it was.
TEST_F(FormatTest, RoundHalfToEvenAtDecimals) {
    struct Case { double value; int digits; double rounded; };
    const Case cases[] = {
        {2.25, 1, 2.2},   {2.35, 1, 2.4},  {0.125, 2, 0.12}, {0.375, 2, 0.38}, {-2.25, 1, -2.2},
        {1.005, 2, 1.0},  {7.0, 3, 7.0},   {12.5, 0, 12.0},  {12.5, -1, 12.0}, {0.1234567, 20, 0.1234567},
        {1e17 + 8, 2, 1e17 + 8},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Format::RoundHalfToEven(c.value, c.digits), c.rounded) << c.value << " @" << c.digits;
}

// The stored binary value decides, not the decimal as typed: 1.005 and 9.995 are held slightly
// below those numbers, so they give 1.00 and 9.99, while 0.125 is exact and its tie goes up to
// 0.13. A result that rounds to zero drops its minus sign.
TEST_F(FormatTest, FixedRoundsExactValueHalfAwayFromZero) {
    struct Case { double value; int digits; const char* text; };
    const Case cases[] = {
        {2.5, 0, "3"},          {-2.5, 0, "-3"},         {0.5, 0, "1"},           {0.125, 2, "0.13"},
        {1.005, 2, "1.00"},     {9.995, 2, "9.99"},      {9.9999, 2, "10.00"},    {999.5, 0, "1000"},
        {-1.5, 0, "-2"},        {0.0, 2, "0.00"},        {-0.001, 2, "0.00"},     {-0.0, 0, "0"},
        {1234567.891, 2, "1234567.89"},                  {1e21, 0, "1000000000000000000000"},
        {0.1, 20, "0.10000000000000000555"},             {5e-324, 2, "0.00"},     {2.0, 1, "2.0"},
        {12.345f, 2, "12.35"},  {std::nan(""), 2, "NaN"}, {-kInf, 2, "-Infinity"}, {3.0, -4, "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::Fixed(c.value, c.digits), c.text) << c.text;
}

// Rounding comes first and zeros are dropped after it: 0.996 becomes 1.00 and then "1". Zeros of
// the whole part stay, as in "10".
TEST_F(FormatTest, OptionalDigitsDropTrailingZeros) {
    struct Case { double value; int maxDigits; const char* text; };
    const Case cases[] = {
        {1.5, 2, "1.5"},      {2.0, 2, "2"},        {0.125, 2, "0.13"},   {0.001, 2, "0"},
        {-0.004, 2, "0"},     {-1.256, 2, "-1.26"}, {0.5, 2, "0.5"},      {123.456, 1, "123.5"},
        {10.0, 2, "10"},      {0.996, 2, "1"},      {1.25, 0, "1"},
        {0.995, 2, "0.99"},   {std::nan(""), 2, "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::OptionalDigits(c.value, c.maxDigits), c.text) << c.text;
}

// The width is a minimum and counts digits without the sign, so -5 becomes "-05" and 4096 keeps
// all four hex digits. The smallest 64-bit integer has no positive counterpart, so its digits
// cannot be had by simply negating it.
TEST_F(FormatTest, PaddedAndHex) {
    EXPECT_EQ(Format::Padded(5, 2), "05");
    EXPECT_EQ(Format::Padded(0, 2), "00");
    EXPECT_EQ(Format::Padded(123, 2), "123");
    EXPECT_EQ(Format::Padded(-5, 2), "-05");
    EXPECT_EQ(Format::Padded(std::numeric_limits<std::int64_t>::min(), 2), "-9223372036854775808");
    EXPECT_EQ(Format::Hex(255, 2), "FF");
    EXPECT_EQ(Format::Hex(10, 2), "0A");
    EXPECT_EQ(Format::Hex(0, 2), "00");
    EXPECT_EQ(Format::Hex(4096, 2), "1000");
}

TEST_F(FormatTest, NamedDispatchesByFormatName) {
    EXPECT_EQ(Format::Named(2.5, "F2"), "2.50");
    EXPECT_EQ(Format::Named(2.5, "F0"), "3");
    EXPECT_EQ(Format::Named(1.25, "F1"), "1.3");
    EXPECT_EQ(Format::Named(1.25, "F"), "1.25");
    EXPECT_EQ(Format::Named(1.234, "0.##"), "1.23");
    EXPECT_EQ(Format::Named(1.06, "0.#"), "1.1");
    EXPECT_EQ(Format::Named(1.5, "0"), "2");
    EXPECT_EQ(Format::Named(1.5, ""), "1.5");
    // The float must keep its own type on the way in: widened to double it would read
    // 0.10000000149011612.
    EXPECT_EQ(Format::Named(0.1f, ""), "0.1");
    EXPECT_EQ(Format::Named(0.1f, "F2"), "0.10");

    EXPECT_EQ(Format::Named(7, "D2"), "07");
    EXPECT_EQ(Format::Named(200, "X2"), "C8");
    // Negative numbers show their two's complement bits at the width of the argument's type, so
    // int gives eight digits and int64 sixteen.
    EXPECT_EQ(Format::Named(-1, "X2"), "FFFFFFFF");
    EXPECT_EQ(Format::Named(std::int64_t{-1}, "X2"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Format::Named(5, "F2"), "5.00");
    EXPECT_EQ(Format::Named(-5, "F0"), "-5");
    // This is 2^53 + 1, which a double cannot hold; integers must reach the fixed form without
    // passing through one.
    EXPECT_EQ(Format::Named(std::int64_t{9007199254740993}, "F1"), "9007199254740993.0");
    EXPECT_EQ(Format::Named(5, "0.##"), "5");
}

// "D2" is in this list because it is known for integers but not for a double. Each row has its own
// log capture, so a message from an earlier row cannot satisfy a later one.
TEST_F(FormatTest, UnknownFormatIsLoggedAndGivesDefaultText) {
    struct Case { const char* format; };
    const Case cases[] = {{"Q7"}, {"D2"}, {"F100"}, {"F-1"}, {"F2x"}, {"0.#0"}};
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(Format::Named(2.5, c.format), "2.5") << c.format;
        EXPECT_TRUE(log.Contains("[Format] => unknown number format")) << c.format;
    }
    engine::LogCapture log;
    EXPECT_EQ(Format::Named(12, "N0"), "12");
    EXPECT_EQ(log.Count("unknown number format \"N0\""), 1);
}

}  // namespace
