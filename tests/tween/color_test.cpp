/*
 * Checks hex parsing, byte conversion and channel arithmetic of the colour type on plain values.
 * There is no fixture and no clock, so the tests share no state and need no order. The parsing
 * table compares bytes, which keeps float rounding out of it, while blends are compared as floats.
 */
#include "engine/Color.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::Color;
using engine::Color32;

TEST(ColorTest, HexParsingTable) {
    struct Case {
        const char* text;
        std::optional<Color32> expected;
    };
    const Case cases[] = {
        {"#FF0000", Color32(255, 0, 0, 255)},
        {"#ff4e4e", Color32(255, 78, 78, 255)},
        {"#0AA300", Color32(10, 163, 0, 255)},
        {"#FFFFFF00", Color32(255, 255, 255, 0)},
        {"#fdf01f80", Color32(253, 240, 31, 128)},
        {"#000000FF", Color32(0, 0, 0, 255)},
        {"FF0000", std::nullopt},     // the hash is required
        {"#FF000", std::nullopt},     // too short
        {"#FF00000", std::nullopt},   // between the two forms
        {"#FF0000FF0", std::nullopt}, // too long
        {"#GG0000", std::nullopt},    // not hex
        {"#FF 000", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = Color::ParseHex(c.text);
        // This has to hold before the bytes are worth comparing. As an assertion it ends the whole
        // test at the first bad row, not just that row.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->ToBytes(), *c.expected) << c.text;
        }
    }
}

TEST(ColorTest, TryParseLeavesTheColourAloneOnFailure) {
    Color c(0.25f, 0.5f, 0.75f, 1);
    EXPECT_FALSE(Color::TryParseHex("#XYZXYZ", c));
    EXPECT_EQ(c, Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_TRUE(Color::TryParseHex("#336699", c));
    EXPECT_FLOAT_EQ(c.r, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(ColorTest, BytesRoundTripAndClamp) {
    for (int v = 0; v < 256; ++v) {
        // Alpha runs against red, so one pass takes both channels through all 256 values.
        Color32 b(static_cast<std::uint8_t>(v), 0, 255, static_cast<std::uint8_t>(255 - v));
        EXPECT_EQ(Color(b).ToBytes(), b) << v;
    }
    // Channels outside 0..1 clamp to 0 and 255. The blue value 0.5 * 255 = 127.5 must become 128,
    // so cutting off the fraction would fail here.
    EXPECT_EQ(Color(-0.5f, 2.0f, 0.5f, 1).ToBytes(), Color32(0, 255, 128, 255));
}

TEST(ColorTest, ArithmeticIsPerChannel) {
    Color a(0.2f, 0.4f, 0.6f, 1), b(0.4f, 0.4f, 0.2f, 0);
    Color mid = Color::Lerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.3f);
    EXPECT_FLOAT_EQ(mid.b, 0.4f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    Color past = Color::Lerp(a, b, 2);  // clamped to the end
    EXPECT_FLOAT_EQ(past.r, b.r);
    EXPECT_FLOAT_EQ(past.a, b.a);
}

}  // namespace
