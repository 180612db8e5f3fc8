/*
 * Fixes the short texts shown for counts and for lengths of time. Counts from 1000 up are cut to
 * tenths of a thousand and marked K, while times are split into hours, minutes and seconds that
 * each formatter joins in its own way. The duration tables run every row twice, once per value of
 * the formatter's flag, against the two text columns of DurationCase. Days are carried into the
 * hours, and lengths too large to count are capped.
 */
#include "core/text/TextFormater.h"

#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using qel::TextFormater;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

using TextFormaterTest = qel::test::Fresh;

// Tenths are cut, not rounded: 1999 gives 1.9K. 1300 is a sharp case, since the float 1.3 lies
// just below 1.3 and a careless cut would show 1.2K. At the top end floats are 0.25 apart, and the
// one nearest 2147483.647 is 2147483.75, which fits the .8 expected there. Negative counts are not
// shortened.
TEST_F(TextFormaterTest, CountTextToThousandOfInt) {
    struct Case { int count; const char* text; };
    const Case cases[] = {
        {0, "0"},          {999, "999"},        {1000, "1K"},          {1099, "1K"},
        {1234, "1.2K"},    {1300, "1.3K"},      {1999, "1.9K"},        {15999, "15.9K"},
        {100100, "100.1K"}, {123456, "123.4K"}, {1000000, "1000K"},    {-5, "-5"},
        {-123456, "-123456"}, {2147483647, "2147483.8K"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFormater::CountTextToThousand(c.count), c.text) << c.count;
}

// Below 1000 a float keeps its own text, so 999.99 is not rounded up into 1K. NaN and infinity get
// no K.
TEST_F(TextFormaterTest, CountTextToThousandOfFloat) {
    struct Case { float count; const char* text; };
    const Case cases[] = {
        {999.5f, "999.5"}, {999.99f, "999.99"}, {0.25f, "0.25"},   {-3.0f, "-3"},       {0.0f, "0"},
        {1000.0f, "1K"},   {1234.0f, "1.2K"},   {1300.0f, "1.3K"}, {1099.9f, "1K"},     {15999.0f, "15.9K"},
        {std::nanf(""), "NaN"}, {kInf, "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFormater::CountTextToThousand(c.count), c.text) << c.count;
}

struct DurationCase {
    float seconds;
    const char* plain;   // cutZero (or withHours) false
    const char* cut;     // cutZero (or withHours) true
};

// Seconds disappear once there is a full hour, so 3605 reads the same as 3600. With cutZero, zero
// parts go but the space before minutes or seconds stays, which is why 65 gives " 1m 5s" with a
// leading space.
TEST_F(TextFormaterTest, SecondsFormaterSmart) {
    const DurationCase cases[] = {
        {0, "0h 0m 0s", ""},
        {5, "0h 0m 5s", " 5s"},
        {65, "0h 1m 5s", " 1m 5s"},
        {600, "0h 10m 0s", " 10m"},
        {3600, "1h 0m", "1h"},
        {3605, "1h 0m", "1h"},
        {3725, "1h 2m", "1h 2m"},
        {30, "0h 0m 30s", " 30s"},
        {3599, "0h 59m 59s", " 59m 59s"},
        {7200, "2h 0m", "2h"},
        {59.4f, "0h 0m 59s", " 59s"},
        {59.9996f, "0h 1m 0s", " 1m"},  // the time span rounds to the millisecond
        // Whole days are counted into the hours.
        {90000, "25h 0m", "25h"},
        {90060, "25h 1m", "25h 1m"},
        {86399, "23h 59m", "23h 59m"},
        // Negative and not-a-number durations read as nothing left.
        {-5, "0h 0m 0s", ""},
        {std::nanf(""), "0h 0m 0s", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormater::SecondsFormaterSmart(c.seconds, false), c.plain) << c.seconds;
        EXPECT_EQ(TextFormater::SecondsFormaterSmart(c.seconds, true), c.cut) << c.seconds;
    }
}

// Seconds are left out at any length, so 30 seconds with cutZero leaves an empty text.
TEST_F(TextFormaterTest, SecondsFormaterShort) {
    const DurationCase cases[] = {
        {3660, "1h 1m", "1h 1m"},
        {120, "0h 2m", " 2m"},
        {30, "0h 0m", ""},
        {3600, "1h 0m", "1h"},
        {0, "0h 0m", ""},
        {90000, "25h 0m", "25h"},
        {-60, "0h 0m", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormater::SecondsFormaterShort(c.seconds, false), c.plain) << c.seconds;
        EXPECT_EQ(TextFormater::SecondsFormaterShort(c.seconds, true), c.cut) << c.seconds;
    }
}

// A zero part takes its colon with it: 3605 becomes "1h:5s", without a doubled or leading
// separator.
TEST_F(TextFormaterTest, SecondsFormater) {
    const DurationCase cases[] = {
        {3725, "1h:2m:5s", "1h:2m:5s"},
        {3605, "1h:0m:5s", "1h:5s"},
        {0, "0h:0m:0s", ""},
        {65, "0h:1m:5s", "1m:5s"},
        {5, "0h:0m:5s", "5s"},
        {3600, "1h:0m:0s", "1h"},
        {90005, "25h:0m:5s", "25h:5s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormater::SecondsFormater(c.seconds, false), c.plain) << c.seconds;
        EXPECT_EQ(TextFormater::SecondsFormater(c.seconds, true), c.cut) << c.seconds;
    }
}

// Shows hours and minutes, at least two digits each. Cutting a zero half removes the colon too:
// 125 seconds leaves the minutes "02", 3600 leaves the hours "01".
TEST_F(TextFormaterTest, SecondsFormaterClock) {
    const DurationCase cases[] = {
        {3725, "01:02", "01:02"},
        {125, "00:02", "02"},
        {3600, "01:00", "01"},
        {59, "00:00", ""},
        {0, "00:00", ""},
        {90000, "25:00", "25"},
        {360060, "100:01", "100:01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormater::SecondsFormaterClock(c.seconds, false), c.plain) << c.seconds;
        EXPECT_EQ(TextFormater::SecondsFormaterClock(c.seconds, true), c.cut) << c.seconds;
    }
}

// The flag matters just below one hour, where it adds "00:" in front; from 3600 seconds on the
// hours are shown either way.
TEST_F(TextFormaterTest, SecondsFormatterCutLetters) {
    // plain: withHours false, cut: withHours true.
    const DurationCase cases[] = {
        {65, "01:05", "00:01:05"},
        {65.9f, "01:05", "00:01:05"},  // whole seconds, cut not rounded
        {0, "00:00", "00:00:00"},
        {3725, "01:02:05", "01:02:05"},
        {90000, "25:00:00", "25:00:00"},
        {86465, "24:01:05", "24:01:05"},
        {360000, "100:00:00", "100:00:00"},
        {-5, "00:00", "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormater::SecondsFormatterCutLetters(c.seconds, false), c.plain) << c.seconds;
        EXPECT_EQ(TextFormater::SecondsFormatterCutLetters(c.seconds, true), c.cut) << c.seconds;
    }
}

// The cap equals the largest signed 64-bit count of 100 ns steps, about 922337203685 seconds, or
// 256204778 h 48 min 5 s. It has to come before any conversion to an integer, because converting a
// float that does not fit is undefined in C++.
TEST_F(TextFormaterTest, HugeDurationsAreCappedNotOverflowed) {
    // About 29 000 years, the longest span there is; anything longer shows the same.
    for (float seconds : {1e30f, kInf}) {
        EXPECT_EQ(TextFormater::SecondsFormaterSmart(seconds, true), "256204778h 48m") << seconds;
        EXPECT_EQ(TextFormater::SecondsFormatterCutLetters(seconds, false), "256204778:48:05") << seconds;
        EXPECT_EQ(TextFormater::SecondsFormaterClock(seconds, false), "256204778:48") << seconds;
    }
}

}  // namespace
