// Whole battles in the real level scenes with the AI on both teams, in this process.
#include "app/Autoplay.h"
#include "battle/explosions/MayExplodeRagdoll.h"
#include "combat/health/Health.h"
#include "engine/Time.h"
#include "LevelBattleSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qel::test {
namespace {

struct AutoplayRow {
    int level;
    std::uint32_t seed;
};

// Fixture for one battle per row. Living counts a team's personages at the moment it is called, so
// it tells who is left only once the battle is over.
class AutoplayBattle : public LevelBattle, public ::testing::WithParamInterface<AutoplayRow> {
protected:
    static int Living(int team) {
        int n = 0;
        for (auto* p : All())
            if (p->TeamId == team && !p->IsDead()) ++n;
        return n;
    }
};

TEST_P(AutoplayBattle, EndsWithEveryTurnStartedAliveAfterTheRagdollsAndEndedOnce) {
    // LoadLevel takes the seed first and the level second, while Autoplay takes the level first.
    // Both are plain numbers, so a swapped pair would still compile.
    LoadLevel(GetParam().seed, GetParam().level);
    // Longer frames: the same fixed physics steps, a third of the UI's per-frame work.
    engine::Time::SetFrameDuration(0.05);
    std::vector<std::string> trace;
    // Each line arrives as a string_view, which owns no text, so emplace_back copies its
    // characters into a string that lasts until the checks.
    app::Autoplay play(GetParam().level, GetParam().seed, [&](std::string_view line) { trace.emplace_back(line); });
    int starts = 0, ends = 0, deadStarts = 0, startsWhileFlying = 0, endsOfOtherTurns = 0;
    // The personage whose turn is open, or null between turns.
    InGamePersonage* acting = nullptr;
    bool hooked = false;
    const bool finished = RunUntil(
        [&] {
            play.Step();
            auto* turns = InGameManager::TurnManager();
            // This lambda is polled again and again, so the flag keeps the handlers from being
            // added twice, which would double each count. They are added once a turn manager
            // exists and the game is running.
            if (!hooked && turns && InGameManager::IsGameNow()) {
                hooked = true;
                turns->OnTurnStart.Add(this, [&](InGamePersonage* p) {
                    ++starts;
                    acting = p;
                    if (p->IsDead()) ++deadStarts;
                    if (MayExplodeRagdoll::AnyExplodedNow()) ++startsWhileFlying;
                });
                turns->OnTurnEnd.Add(this, [&](InGamePersonage* p) {
                    ++ends;
                    // Since the line below clears acting, a second end of the same turn no longer
                    // matches and is counted here as well as in ends.
                    if (p != acting) ++endsOfOtherTurns;
                    acting = nullptr;
                });
            }
            return play.Finished();
        },
        1500);
    ASSERT_TRUE(finished) << "turns " << play.Turns();
    EXPECT_EQ(play.Turns(), starts);
    // Each started turn was ended exactly once, by its own actor's end.
    EXPECT_EQ(ends, starts);
    EXPECT_EQ(endsOfOtherTurns, 0);
    EXPECT_EQ(deadStarts, 0);
    EXPECT_EQ(startsWhileFlying, 0);
    const int winner = play.Winner();
    // A winner with nobody alive is accepted only as a draw, when both teams are wiped out.
    EXPECT_TRUE(Living(winner) > 0 || (Living(0) == 0 && Living(1) == 0)) << "winner " << winner;
    // The trace holds one line more than there were turns, so 12 turns give 13 lines.
    EXPECT_EQ(trace.size(), static_cast<std::size_t>(starts) + 1);
    // The hash is the FNV-1a of the trace lines' bytes.
    std::uint64_t h = 14695981039346656037ull;
    // Lines are hashed back to back with no separator. Reading them as unsigned char keeps bytes
    // from 0x80 up from being sign-extended before the xor.
    for (auto& line : trace)
        for (unsigned char c : line) h = (h ^ c) * 1099511628211ull;
    EXPECT_EQ(play.TraceHash(), app::Autoplay::Hex(h));
    auto* turns = InGameManager::TurnManager();
    // The handlers hold references to this test's locals, so they must be gone before those locals
    // are.
    if (turns) {
        turns->OnTurnStart.Remove(this);
        turns->OnTurnEnd.Remove(this);
    }
}

// Each row is a level and its seed, and the generator names the first one Level0Seed4. Test names
// must be unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, AutoplayBattle,
                         ::testing::Values(AutoplayRow{0, 4}, AutoplayRow{3, 5}, AutoplayRow{4, 6}, AutoplayRow{6, 7},
                                           AutoplayRow{9, 8}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "Seed" + std::to_string(info.param.seed);
                         });

TEST_F(LevelBattle, AnAutoplayedBattleReplaysFromItsSeedInTheSameProcess) {
    auto play = [this] {
        LoadLevel(9, 0);
        engine::Time::SetFrameDuration(0.05);
        app::Autoplay autoplay(0, 9);
        EXPECT_TRUE(RunUntil(
            [&] {
                autoplay.Step();
                return autoplay.Finished();
            },
            1500));
        return autoplay.SummaryLine();
    };
    // The second run follows the first without a new process, so state that leaks from one battle
    // into the next shows up as a different summary line.
    const std::string first = play();
    EXPECT_EQ(play(), first);
}

}  // namespace
}  // namespace qel::test
