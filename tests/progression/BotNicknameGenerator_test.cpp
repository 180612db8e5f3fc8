/*
 * Checks bot names from two sides. Scripted draws take the place of the random source and pin down
 * which choices each style makes, in what order and range, and the exact name that results. The
 * other tests go through the public calls with seeds, a fixed clock or a seeded Guid source, and
 * look at repetition, length, characters and uniqueness. Unique names are remembered between
 * calls, so the order of calls within a test matters.
 */
#include "engine/Guid.h"
#include "engine/Time.h"
#include "progression/BotNicknameGenerator.h"
#include "tests/support/Fresh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace qel {
namespace {

using test::Fresh;
using Style = BotNameStyle;

// One scripted draw: Next(min, max) answering value, or (min < 0) NextDouble answering real.
struct Draw {
    int min, max, value;
    double real;
};
Draw N(int min, int max, int value) { return {min, max, value, 0}; }
// The negative minimum marks a real draw. That works because the whole-number draws in the table
// start at 0 or 1.
Draw D(double real) { return {-1, -1, 0, real}; }

// Answers the script in order and fails on a draw of the wrong kind or range.
class Script final : public BotNicknameGenerator::Draws {
public:
    explicit Script(std::vector<Draw> draws) : draws_(std::move(draws)) {}
    int Next(int min, int maxExclusive) override {
        const Draw d = Take();
        // Take has already moved on, so the draw number in the message counts from one.
        EXPECT_EQ(d.min, min) << "draw " << at_;
        EXPECT_EQ(d.max, maxExclusive) << "draw " << at_;
        return d.value;
    }
    double NextDouble() override {
        const Draw d = Take();
        EXPECT_LT(d.min, 0) << "draw " << at_ << " should be a whole number";
        return d.real;
    }
    // A name can come out right although too few draws were made; this catches answers left over
    // in the script.
    bool Done() const { return at_ == draws_.size(); }

private:
    Draw Take() {
        if (at_ >= draws_.size()) {
            ADD_FAILURE() << "more draws than scripted";
            // ADD_FAILURE doesn't stop the test, so the caller still needs some answer to finish
            // with.
            return {-1, -1, 0, 0.99};
        }
        return draws_[at_++];
    }
    std::vector<Draw> draws_;
    std::size_t at_ = 0;
};

// The random style draws two reals before any word: the first decides on a prefix (yes at 0.5, no
// at 0.6), the second on an adjective (yes at 0.39, no at 0.4). After the noun, and only with
// numbers on, a third real allows a suffix at 0.2 but not at 0.35, and a fourth picks a number at
// 0.2 or a tail at 0.7.
struct MakeRow {
    const char* name;
    Style style;
    bool numbers;
    std::vector<Draw> draws;
    const char* expected;
};

// Word indices: prefixes Iron 2, Silver 5, Crimson 6, Neo 8, Frost 19; adjectives Ruthless 4,
// Bold 7, Grim 11, Cunning 14; nouns Scout 1, Medic 5, Engineer 6, Worker 7, Hunter 9;
// sci-fi Nova 3, Eclipse 4; tails _3000 3, _lol 4, _pro 6.
const MakeRow kMakeRows[] = {
    {"short: Neo + Medic", Style::Short, true, {N(0, 20, 8), N(0, 15, 5)}, "NeoMed"},
    {"short: Crimson + Worker", Style::Short, false, {N(0, 20, 6), N(0, 15, 7)}, "CriWor"},
    {"funny, cut to fourteen", Style::Funny, true, {N(0, 15, 4), N(0, 15, 6), N(0, 10, 3)}, "RuthlessEngine"},
    {"funny with tail", Style::Funny, true, {N(0, 15, 7), N(0, 15, 1), N(0, 10, 4)}, "BoldScout_lol"},
    {"funny without numbers still draws the tail", Style::Funny, false, {N(0, 15, 7), N(0, 15, 1), N(0, 10, 4)},
     "BoldScout"},
    {"military: Frost7Q", Style::Military, true, {N(0, 20, 19), N(1, 999, 7), N(0, 26, 16)}, "Frost7Q"},
    {"military: Silver998Z", Style::Military, false, {N(0, 20, 5), N(1, 999, 998), N(0, 26, 25)}, "Silver998Z"},
    {"sci-fi, two digits", Style::SciFi, true, {N(0, 20, 8), N(0, 10, 3), N(0, 99, 7)}, "NeoNova07"},
    {"sci-fi without numbers", Style::SciFi, false, {N(0, 20, 8), N(0, 10, 3)}, "NeoNova"},
    {"sci-fi cut", Style::SciFi, true, {N(0, 20, 6), N(0, 10, 4), N(0, 99, 42)}, "CrimsonEclipse"},
    {"random: prefix, noun, tail", Style::Random, true,
     {D(0.5), D(0.9), N(0, 20, 2), N(0, 15, 1), D(0.2), D(0.7), N(0, 10, 6)}, "IronScout_pro"},
    {"random: adjective, noun, number", Style::Random, true,
     {D(0.6), D(0.39), N(0, 15, 11), N(0, 15, 9), D(0.1), D(0.2), N(1, 999, 998)}, "GrimHunter998"},
    {"random: no suffix at 0.35", Style::Random, true, {D(0.9), D(0.4), N(0, 15, 1), D(0.35)}, "Scout"},
    {"random without numbers: no suffix draws, cut", Style::Random, false,
     {D(0.1), D(0.1), N(0, 20, 6), N(0, 15, 14), N(0, 15, 6)}, "CrimsonCunning"},
};

// Upper bounds are exclusive, so 998 is the largest military number, and letter 16 counted from A
// is Q. Names are cut last: Crimson and Eclipse fill all fourteen characters, so the 42 is drawn
// but doesn't show.
TEST(BotNicknameMakers, EachStyleDrawsInOrder) {
    for (const auto& r : kMakeRows) {
        SCOPED_TRACE(r.name);
        Script script(r.draws);
        EXPECT_EQ(BotNicknameGenerator::Make(r.style, script, r.numbers), r.expected);
        EXPECT_TRUE(script.Done());
    }
}

// Accepts one to MaxLength ASCII letters, digits, underscores or hyphens. The plain range
// comparisons don't depend on the locale.
bool Clean(const std::string& name) {
    if (name.empty() || name.size() > static_cast<std::size_t>(BotNicknameGenerator::MaxLength)) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

class BotNicknameTest : public Fresh {};

TEST_F(BotNicknameTest, SeededNamesRepeatAndStayShortAndClean) {
    const Style styles[] = {Style::Random, Style::Funny, Style::Military, Style::SciFi, Style::Short};
    std::set<std::string> distinct;
    for (Style style : styles) {
        for (bool numbers : {true, false}) {
            // Seeds lie on both sides of zero. Five styles, two settings and 4,000 seeds make
            // 40,000 names; Short has at most 20 * 15 = 300 different ones, so the 5,000 needed
            // below must come mainly from the other styles.
            for (int seed = -2000; seed < 2000; ++seed) {
                auto name = BotNicknameGenerator::Generate(seed, style, numbers);
                ASSERT_TRUE(Clean(name)) << name;
                distinct.insert(name);
            }
            EXPECT_EQ(BotNicknameGenerator::Generate(77, style, numbers), BotNicknameGenerator::Generate(77, style, numbers));
        }
    }
    EXPECT_GT(distinct.size(), 5000u);  // the seed reaches the words
}

TEST_F(BotNicknameTest, UniqueWithASeedWalksOnFromIt) {
    const int seed = 40;
    const auto first = BotNicknameGenerator::Generate(seed, Style::Short, true);
    std::vector<std::string> walk;  // the names seed, seed + 1, ... give, repeats left out
    for (int i = 0; walk.size() < 3; ++i) {
        // Generate must not mark a name as used, or the unique calls below would skip the names
        // gathered here.
        auto name = BotNicknameGenerator::Generate(seed + i, Style::Short, true);
        if (std::find(walk.begin(), walk.end(), name) == walk.end()) walk.push_back(name);
    }
    ASSERT_EQ(walk[0], first);
    // Each call starts from the same seed and passes over the names already handed out, so three
    // calls give the three names of the walk.
    for (const auto& expected : walk) EXPECT_EQ(BotNicknameGenerator::GenerateUnique(seed, Style::Short, true, 50), expected);
}

TEST_F(BotNicknameTest, FallbackKeepsWithinFourteenAndUnused) {
    engine::Clock::SetUnixSecondsSource([] { return 1798761600.0; });  // 2027-01-01 UTC
    // Zero attempts lead straight to the fallback. With the clock standing still only the ending
    // moves, from 000 to 001, and "Bot_" plus ten characters makes fourteen.
    EXPECT_EQ(BotNicknameGenerator::GenerateUnique(std::nullopt, Style::Random, true, 0), "Bot_9a2dbec000");
    EXPECT_EQ(BotNicknameGenerator::GenerateUnique(std::nullopt, Style::Random, true, 0), "Bot_9a2dbec001");
    // Every attempt taken: the fallback, not a repeat.
    const auto once = BotNicknameGenerator::GenerateUnique(5, Style::Military, true, 1);
    // The single attempt meets the name taken just before. The ending 002 shows that the
    // successful call used up no fallback number.
    EXPECT_EQ(BotNicknameGenerator::GenerateUnique(5, Style::Military, true, 1), "Bot_9a2dbec002");
    EXPECT_NE(once.rfind("Bot_", 0), 0u);
}

TEST_F(BotNicknameTest, UnseededNamesFollowTheGuidSource) {
    std::set<std::string> names;
    for (int i = 0; i < 300; ++i) {
        auto name = BotNicknameGenerator::GenerateUnique(std::nullopt, Style::Random, true, 500);
        EXPECT_TRUE(Clean(name)) << name;
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    // A seeded run hands out the same bots again.
    auto run = [] {
        // Without the reset the second run would have to avoid the first run's names. Seeding
        // comes after it, so both runs start from the same state.
        engine::Engine::ResetAll();
        engine::Guid::SeedGenerator(9);
        std::vector<std::string> out;
        for (int i = 0; i < 5; ++i) out.push_back(BotNicknameGenerator::GenerateUnique());
        return out;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace qel
