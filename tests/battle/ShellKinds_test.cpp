/*
 * Throws two kinds of shell that release others and checks when the parent completes and who
 * explodes. The cluster bomb is armed by a contact and then releases five sub-shells over time,
 * while the split shell turns into three children at a tap. In both, the children do the exploding
 * and the parent completes through them, unless the split shell hits something untapped and
 * explodes itself. Contacts are made up and passed straight to OnCollisionEnter, so the order of
 * tap, hit and spawn is fixed by the test.
 */
#include "battle/ShellsSupport.h"
#include "battle/shells/BouncingSubShells.h"
#include "battle/shells/SeparatingShell.h"
#include "engine/Random.h"
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qel::test {
namespace {

using engine::Vector3;

class ClusterBombTest : public ShellsTest {
protected:
    // Gravity goes off after the throw so that the bomb hangs near y = 2 and gives a steady height
    // to compare the sub-shells with. The made-up contact is what starts the release, so the
    // caller should read the clock right after this returns.
    BouncingSubShells* Armed() {
        Ground();
        auto* bomb = Make<BouncingSubShells>(ShellTemplates::kClusterBomb, {0, 2, 0});
        Throw(bomb);
        bomb->RB()->setUseGravity(false);
        bomb->OnCollisionEnter(Contact(engine::GameObject::Create("Rock")));
        return bomb;
    }
};

TEST_F(ClusterBombTest, ReleasesFiveSubShellsApartAboveItAndCompletesAfterTheLast) {
    // A fixed seed makes the random launch velocities repeat from run to run.
    engine::Random::InitState(11);
    auto* bomb = Armed();
    const double armedAt = engine::Time::time();
    std::vector<double> spawnedAt;
    std::set<Shell*> seen;
    // The last release is due at 1.2 + 4 x 0.2 = 2.0 seconds, so the 4 second limit only ends the
    // loop when a spawn fails to come.
    while (spawnedAt.size() < 5 && engine::Time::time() < armedAt + 4) {
        engine::Engine::Frame();
        for (auto& ref : bomb->Shells()) {
            Shell* sub = ref.get();
            // Earlier sub-shells stay in the list, so `seen` makes sure each is measured once, in
            // the frame it is first found, before flight changes its speed and height much.
            if (!sub || seen.count(sub)) continue;
            seen.insert(sub);
            spawnedAt.push_back(engine::Time::time());
            const std::size_t i = spawnedAt.size() - 1;
            EXPECT_NEAR(sub->transform()->position().y, bomb->transform()->position().y + 0.2f, 0.05f) << i;
            EXPECT_FALSE(sub->IsMainShell);
            EXPECT_EQ(sub->SourceGO(), bomb->SourceGO());
            // Only the first four touch bodies at once.
            if (i <= 3) {
                EXPECT_LE(sub->enemyInteractionDelay, 0.0f) << i;
            } else {
                EXPECT_GT(sub->enemyInteractionDelay, 0.0f) << i;
            }
            const Vector3 v = sub->RB()->velocity();
            // (rx, ry, rz) x s: |rx|, |rz| <= 0.7, ry in [0.6, 1], s in 5..9.
            EXPECT_GE(v.y, 0.6f * 5 - 0.3f) << i;
            EXPECT_LE(v.y, 9.0f) << i;
            EXPECT_LE(std::abs(v.x), 0.7f * 9 + 1e-3f) << i;
            EXPECT_LE(std::abs(v.z), 0.7f * 9 + 1e-3f) << i;
        }
    }
    ASSERT_EQ(spawnedAt.size(), 5u);
    // Spawns are noticed once per frame, so a time may be off by one frame of 1/60 second.
    EXPECT_NEAR(spawnedAt.front() - armedAt, 1.2, 1.0 / 60 + 1e-6);
    for (std::size_t i = 1; i < spawnedAt.size(); ++i) EXPECT_NEAR(spawnedAt[i] - spawnedAt[i - 1], 0.2, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(bomb->view->gameObject()->activeSelf());
    // All five are still awaited at this point, so the parent must not have completed yet.
    EXPECT_EQ(bomb->LeftCompleteCount(), 5);
    EXPECT_EQ(report.completions, 0);

    // Copied as refs because a sub-shell may be destroyed during the run; its ref then reads as
    // null, which the check below accepts as done.
    std::vector<engine::Ref<Shell>> subs(bomb->Shells().begin(), bomb->Shells().end());
    ASSERT_TRUE(RunUntil([&] { return report.completions > 0; }, 10));
    for (auto& s : subs) EXPECT_TRUE(!s || s->IsCompleted());
    EXPECT_EQ(report.completions, 1);
    // The parent never explodes itself: every report comes from a sub-shell.
    EXPECT_EQ(report.explosions.size(), 5u);
    for (auto& [shell, hits] : report.explosions) EXPECT_NE(shell, bomb);
}

TEST_F(ClusterBombTest, ASubShellDoneBeforeTheNextSpawnCompletesItEarlyAndLaterOnesStillReport) {
    auto* bomb = Armed();
    ASSERT_TRUE(RunUntil([&] { return !bomb->Shells().empty(); }, 3));
    // Nothing else has been spawned yet, so finishing this one leaves no sub-shell to wait for and
    // the parent completes at once. The release goes on all the same, and the count must stay at 1
    // when the other four finish.
    bomb->Shells().front()->OnComplete();
    EXPECT_EQ(report.completions, 1);
    ASSERT_TRUE(RunUntil([&] { return bomb->Shells().size() == 5; }, 2));
    // Starts from index 1 because the first sub-shell was completed by hand and never explodes.
    // These pointers are compared and not dereferenced, so they may outlast the shells.
    std::vector<Shell*> later;
    for (std::size_t i = 1; i < 5; ++i) later.push_back(bomb->Shells()[i].get());
    auto reported = [&](Shell* s) {
        for (auto& [from, hits] : report.explosions)
            if (from == s) return true;
        return false;
    };
    ASSERT_TRUE(RunUntil([&] { return std::all_of(later.begin(), later.end(), reported); }, 10));
    EXPECT_EQ(report.completions, 1);
}

struct TapRow {
    const char* name;
    // 0 is the player's side and 1 the enemy's.
    int team;
    bool pointer;   // any pointer press while it flies
    bool aiTap;     // CallTapLogic
    // Expected outcome; the other fields are the input.
    bool split;
};

class SplitShellTap : public ShellsTest, public ::testing::WithParamInterface<TapRow> {};

TEST_P(SplitShellTap, PlayersSplitItWithAnyPressTheAIOnlyThroughItsTap) {
    const auto row = GetParam();
    auto* shell = Make<SeparatingShell>(ShellTemplates::kSplitShell, {0, 3, 0});
    Throw(shell);
    shell->TeamId = row.team;
    shell->RB()->setUseGravity(false);
    shell->RB()->setVelocity({0, 0, 4});
    engine::Engine::Frame();
    if (row.pointer) {
        engine::Input::PressMouseButton(0);
        // The press has to be down while a frame runs for the shell to notice it, so the release
        // comes after.
        engine::Engine::Frame();
        engine::Input::ReleaseMouseButton(0);
    }
    // Takes effect within the call, so no frame is needed before the checks.
    if (row.aiTap) shell->CallTapLogic();
    EXPECT_EQ(shell->IsTaped(), row.split) << row.name;
    EXPECT_EQ(shell->Shells().size(), row.split ? 3u : 0u) << row.name;
    EXPECT_EQ(shell->view->gameObject()->activeSelf(), !row.split) << row.name;
    if (!row.split) return;
    for (auto& child : shell->Shells()) {
        EXPECT_EQ(child->transform()->parent(), nullptr);
        EXPECT_FALSE(child->RB()->isKinematic());
        // 0.8 of the parent's 4 ahead, plus 5 along the child's own fanned-out forward.
        const Vector3 v = child->RB()->velocity();
        // Taking away the child's own 5 leaves the inherited part, 0.8 x 4 = 3.2, whichever way
        // the child is turned.
        EXPECT_NEAR(glm::length(v - child->transform()->forward() * 5.0f), 3.2f, 0.05f) << row.name;
    }
    // A second tap changes nothing.
    shell->CallTapLogic();
    EXPECT_EQ(shell->Shells().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Rows, SplitShellTap,
                         ::testing::Values(TapRow{"player presses", 0, true, false, true},
                                           TapRow{"player's AI tap", 0, false, true, true},
                                           TapRow{"enemy, a press", 1, true, false, false},
                                           TapRow{"enemy's AI tap", 1, false, true, true},
                                           TapRow{"nobody taps", 0, false, false, false}));

// The hit comes before the tap here, so the shell behaves as an ordinary one and the late tap must
// produce no children.
TEST_F(ShellsTest, AnUntappedSplitShellExplodesAtItsFirstHitAndCanNoLongerSplit) {
    auto* shell = Make<SeparatingShell>(ShellTemplates::kSplitShell);
    Throw(shell);
    shell->RB()->setUseGravity(false);
    shell->OnCollisionEnter(Contact(engine::GameObject::Create("Rock")));
    EXPECT_EQ(report.explosions.size(), 1u);
    EXPECT_EQ(report.completions, 1);
    EXPECT_FALSE(shell->CanTap);
    shell->CallTapLogic();
    EXPECT_TRUE(shell->Shells().empty());
}

// The reverse order: once tapped, the parent's own contact neither explodes nor completes it, and
// the three explosions all come from the children.
TEST_F(ShellsTest, ATappedSplitShellDoesNotExplodeItselfAndCompletesWithItsChildren) {
    Ground();
    auto* shell = Make<SeparatingShell>(ShellTemplates::kSplitShell, {0, 3, 0});
    Throw(shell);
    shell->RB()->setVelocity({0, 2, 3});
    shell->CallTapLogic();
    shell->OnCollisionEnter(Contact(engine::GameObject::Create("Rock")));
    EXPECT_TRUE(report.explosions.empty());
    EXPECT_EQ(report.completions, 0);
    ASSERT_TRUE(RunUntil([&] { return report.completions > 0; }, 8));
    ASSERT_EQ(report.explosions.size(), 3u);
    for (auto& [s, hits] : report.explosions) EXPECT_NE(s, shell);
}

}  // namespace
}  // namespace qel::test
