/*
 * Makes a name by drawing words and numbers from a Draws source, joining them and passing the
 * result through Sanitize. Generate turns a seed into SeededDraws and hands them to Make, which
 * picks the function for the style; GenerateUnique repeats Generate until the name is new to the
 * shared NicknameState. The name for a seed depends on the order and number of draws and on the
 * list lengths, so changing any of these changes the names that existing seeds give.
 */
#include "progression/BotNicknameGenerator.h"

#include "engine/Guid.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "engine/Time.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_set>

namespace qel {
namespace {

constexpr std::array<std::string_view, 20> kPrefixes = {
    "Red",   "Black", "Iron", "Ghost", "Blue",   "Silver", "Crimson", "Wild",  "Neo",  "Alpha",
    "Omega", "Dead",  "Lucky", "Silent", "Rapid", "Viper", "Steel",   "Storm", "Bolt", "Frost"};
constexpr std::array<std::string_view, 15> kAdjectives = {"Fierce", "Clever", "Brave", "Sneaky", "Ruthless",
                                                          "Swift",  "Savage", "Bold",  "Quiet",  "Sharp",
                                                          "Lucky",  "Grim",   "Nimble", "Mighty", "Cunning"};
constexpr std::array<std::string_view, 15> kNouns = {"Soldier", "Scout",  "Ranger",  "Pilot",  "Sniper",
                                                     "Medic",   "Engineer", "Worker", "Warden", "Hunter",
                                                     "Breaker", "Runner", "Seeker",  "Guard",  "Striker"};
constexpr std::array<std::string_view, 10> kSciFi = {"X", "Z", "Q", "Nova", "Eclipse", "Zenith", "Orbit", "Gamma",
                                                     "Pulse", "Byte"};
constexpr std::array<std::string_view, 10> kFunnyTails = {"_42", "_XP", "_BOT", "_3000", "_lol",
                                                          "_gt", "_pro", "_v2", "_mkI", "_zzz"};

// Ticks (100 ns) from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000;

// Filled by GenerateUnique only; names from a plain Generate are not recorded and may come up
// again.
struct NicknameState {
    std::unordered_set<std::string> usedNames;  // looked up only, never walked
};
NicknameState& S() { return engine::Global<NicknameState>(); }

class SeededDraws final : public BotNicknameGenerator::Draws {
public:
    explicit SeededDraws(std::uint32_t seed) : rnd_(seed) {}
    int Next(int min, int maxExclusive) override { return rnd_.Next(min, maxExclusive); }
    double NextDouble() override { return rnd_.NextDouble(); }

private:
    engine::SeededRandom rnd_;
};

// Costs exactly one draw. The upper bound is exclusive, so N reaches the last index, N - 1.
template <std::size_t N>
std::string_view Choose(const std::array<std::string_view, N>& list, BotNicknameGenerator::Draws& rnd) {
    return list[static_cast<std::size_t>(rnd.Next(0, static_cast<int>(N)))];
}

std::string TrimToMax(std::string s) {
    if (s.size() > static_cast<std::size_t>(BotNicknameGenerator::MaxLength)) s.resize(BotNicknameGenerator::MaxLength);
    return s;
}

bool Allowed(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The word lists hold only allowed characters, so for names built from them this comes down to the
// cut at MaxLength.
std::string Sanitize(std::string_view s) {
    std::string out;
    for (char c : s)
        if (Allowed(c)) out.push_back(c);
    if (!out.empty()) return TrimToMax(std::move(out));
    // Deliberately not from the name's own generator, so it does not shift its draws.
    return "Bot" + std::to_string(engine::SeededRandom().Next(1, 9999));
}

// Adds a suffix in 35% of cases, split evenly between a number from 1 to 998 and a tail. With
// allowNumbers off it makes no draw at all. The cut comes after the suffix, so a long name can
// lose it: "CrimsonSoldier" already has 14 characters.
std::string MaybeAddSuffix(std::string name, BotNicknameGenerator::Draws& rnd, bool allowNumbers) {
    if (!allowNumbers) return name;
    if (rnd.NextDouble() < 0.35) {
        if (rnd.NextDouble() < 0.5) {
            name += std::to_string(rnd.Next(1, 999));
        } else {
            name += Choose(kFunnyTails, rnd);
        }
        return TrimToMax(std::move(name));
    }
    return name;
}

// "Brave", "Scout" and "_42" give "BraveScout_42", while "Ruthless" and "Engineer" are cut to
// "RuthlessEngine", with no room for a tail.
std::string MakeFunny(BotNicknameGenerator::Draws& rnd, bool allowNumbers) {
    // All three words are drawn either way, so the draws after them do not depend on the flag.
    auto adjective = Choose(kAdjectives, rnd);
    auto noun = Choose(kNouns, rnd);
    auto tail = Choose(kFunnyTails, rnd);
    std::string name = std::string(adjective) + std::string(noun);
    if (allowNumbers) name += tail;
    return Sanitize(name);
}

// The number is part of the style, so there is no allowNumbers here. An example is "Ghost512K";
// the longest prefix gives 7 + 3 + 1 = 11 characters, so nothing is cut.
std::string MakeMilitary(BotNicknameGenerator::Draws& rnd) {
    auto prefix = Choose(kPrefixes, rnd);
    int number = rnd.Next(1, 999);
    char letter = static_cast<char>('A' + rnd.Next(0, 26));
    return Sanitize(std::string(prefix) + std::to_string(number) + letter);
}

std::string MakeSciFi(BotNicknameGenerator::Draws& rnd, bool allowNumbers) {
    auto prefix = Choose(kPrefixes, rnd);
    auto word = Choose(kSciFi, rnd);
    std::string name = std::string(prefix) + std::string(word);
    // Two digits from 00 to 98, as in "NeoNova07". The number is the last draw, so skipping it
    // shifts no other.
    if (allowNumbers) name += fmt::format("{:02}", rnd.Next(0, 99));
    return Sanitize(name);
}

// Six letters, such as "GhoRan" from "Ghost" and "Ranger". There are at most 20 * 15 = 300 pairs,
// so GenerateUnique can use this style up and go over to its clock names.
std::string MakeShort(BotNicknameGenerator::Draws& rnd) {
    auto prefix = Choose(kPrefixes, rnd);
    auto noun = Choose(kNouns, rnd);
    return Sanitize(std::string(prefix.substr(0, 3)) + std::string(noun.substr(0, 3)));
}

std::string MakeRandom(BotNicknameGenerator::Draws& rnd, bool allowNumbers) {
    double d1 = rnd.NextDouble();
    double d2 = rnd.NextDouble();
    std::string name;
    if (d1 < 0.6) name += Choose(kPrefixes, rnd);
    if (d2 < 0.4) name += Choose(kAdjectives, rnd);
    name += Choose(kNouns, rnd);
    return Sanitize(MaybeAddSuffix(std::move(name), rnd, allowNumbers));
}

// Today's tick count is above 6e17, while a double holds every whole number only up to about 9e15;
// hence the sum in 64-bit integers.
std::int64_t UtcTicks() {
    double unix = engine::Clock::UnixSecondsUtc();
    double whole = std::floor(unix);
    // Whole seconds and the fraction apart, so the ticks keep their precision.
    return kUnixEpochTicks + static_cast<std::int64_t>(whole) * 10000000 +
           static_cast<std::int64_t>((unix - whole) * 1e7);
}

}  // namespace

// Military and Short ignore allowNumbers. A value outside the enum is treated as Random.
std::string BotNicknameGenerator::Make(BotNameStyle style, Draws& rnd, bool allowNumbers) {
    switch (style) {
        case BotNameStyle::Funny: return MakeFunny(rnd, allowNumbers);
        case BotNameStyle::Military: return MakeMilitary(rnd);
        case BotNameStyle::SciFi: return MakeSciFi(rnd, allowNumbers);
        case BotNameStyle::Short: return MakeShort(rnd);
        case BotNameStyle::Random:
        default: return MakeRandom(rnd, allowNumbers);
    }
}

std::string BotNicknameGenerator::Generate(std::optional<int> seed, BotNameStyle style, bool allowNumbers) {
    int value = seed ? *seed : engine::Guid::NewGuid().GetHashCode();
    // A negative seed wraps to a large unsigned one, so it is as valid and repeatable as any
    // other.
    SeededDraws rnd(static_cast<std::uint32_t>(value));
    return Make(style, rnd, allowNumbers);
}

// The result depends on earlier calls too: asking twice with one seed gives the second caller a
// later seed's name. A maxAttempts of 0 or less goes straight to the clock name.
std::string BotNicknameGenerator::GenerateUnique(std::optional<int> seed, BotNameStyle style, bool allowNumbers,
                                                 int maxAttempts) {
    auto& used = S().usedNames;
    for (int i = 0; i < maxAttempts; ++i) {
        std::optional<int> attemptSeed;
        // Wraps like the int it is, without the overflow of signed addition.
        if (seed) attemptSeed = static_cast<int>(static_cast<std::uint32_t>(*seed) + static_cast<std::uint32_t>(i));
        auto name = Generate(attemptSeed, style, allowNumbers);
        // The insert is both the test and the record: it succeeds only for a name not yet in the
        // set.
        if (used.insert(name).second) return name;
    }
    // "Bot_" and the clock's last ten hex digits keep the fallback inside MaxLength; while
    // that name is taken, the next tick's.
    constexpr std::int64_t kTenHexDigits = (std::int64_t{1} << 40) - 1;
    // The clock is read once and then counted up. The 40 bits kept repeat after about 30.5 hours,
    // so even these names are checked against the set.
    std::int64_t ticks = UtcTicks();
    for (;;) {
        auto name = fmt::format("Bot_{:010x}", ticks & kTenHexDigits);
        if (used.insert(name).second) return name;
        ++ticks;
    }
}

}  // namespace qel
