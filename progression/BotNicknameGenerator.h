#pragma once
// Plausible player nicknames for the bot the opponent search shows. Words from five fixed
// lists in one of five styles, only letters, digits, '_' and '-', at most MaxLength
// characters; the unique form never hands out a name twice in one run. A seed makes a name
// reproducible; without one the seed is the hash of a new GUID.
#include <boost/describe.hpp>

#include <optional>
#include <string>

namespace qel {

enum class BotNameStyle : int { Random = 0, Funny = 1, Military = 2, SciFi = 3, Short = 4 };
BOOST_DESCRIBE_ENUM(BotNameStyle, Random, Funny, Military, SciFi, Short)

class BotNicknameGenerator {
public:
    static constexpr int MaxLength = 14;

    static std::string Generate(std::optional<int> seed = std::nullopt, BotNameStyle style = BotNameStyle::Random,
                                bool allowNumbers = true);
    // Tries seed, seed + 1, ... (or fresh seeds without one) for a name not handed out
    // before in this run; after maxAttempts, "Bot_" and ten hex digits of the clock.
    static std::string GenerateUnique(std::optional<int> seed = std::nullopt, BotNameStyle style = BotNameStyle::Random,
                                      bool allowNumbers = true, int maxAttempts = 500);

    // Where a name's draws come from: the seeded generator in play, scripted draws in tests.
    class Draws {
    public:
        virtual ~Draws() = default;
        // A whole number from min to maxExclusive - 1.
        virtual int Next(int min, int maxExclusive) = 0;
        // A real number in [0, 1).
        virtual double NextDouble() = 0;
    };
    // One name of the style from those draws, in the order the style draws them.
    static std::string Make(BotNameStyle style, Draws& rnd, bool allowNumbers);
};

}  // namespace qel
