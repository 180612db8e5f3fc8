// Shells that look at the trenches and the personages in them: the mine and the trench fire.
#include "battle/BattleFlowSupport.h"
#include "battle/ShellsSupport.h"
#include "battle/TwoTrenches.h"
#include "battle/ai/AIPlayer.h"
#include "battle/scenes/LevelGeometry.h"
#include "battle/shells/AutoTrenchShell.h"
#include "battle/shells/StickyShell.h"
#include "battle/trenches/TrenchPoint.h"
#include "core/levels/LevelsManager.h"
#include "engine/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/DecalProjector.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Team 0's trench runs along x at z = 0, team 1's at z = 10, four points 2 apart (x 0..6).
// No turn order runs: the shells are thrown by hand.
class TrenchShells : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ShellTemplates::Register();
    }

    // Team is read after Initialization, because the hittable parts are added to the personages
    // the battle has set up. The trenches are built before it, and their points are copied so that
    // tests can write points[team][index].
    void Begin(int team0, int team1) {
        auto* flow = GameObject::Create("InGameManager")->AddComponent<InGameManager>();
        flow->testLevelConfig.SetPlayer(0, Side(0, team0));
        flow->testLevelConfig.SetPlayer(1, Side(1, team1));
        trenches.Build();
        points[0] = trenches.points[0];
        points[1] = trenches.points[1];
        InGameManager::Initialization();
        for (int team = 0; team < 2; ++team)
            for (auto* p : Team(team)) MakeHittable(p);
        ground = ShellsTest::Ground();
    }

    // The capsule and body a mine measures and an explosion pushes.
    static void MakeHittable(InGamePersonage* p) {
        auto* go = p->gameObject();
        go->setLayer(engine::LayerMask::NameToLayer("MainCharacterLayer"));
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->setRadius(0.35f);
        capsule->setHeight(1.8f);
        // Half the height, so the capsule reaches from the object's origin, at the feet, up to
        // 1.8.
        capsule->setCenter({0, 0.9f, 0});
        auto* rb = go->AddComponent<engine::Rigidbody>();
        // A kinematic body is not moved by gravity or contacts, so the personage stays on its
        // point and distances stay as the test set them.
        rb->setIsKinematic(true);
        auto* body = go->AddComponent<MayExplode>();
        body->rb = rb;
        body->collider = capsule;
        body->height = 1.8f;
        // Twice the capsule's radius of 0.35; these sizes have to follow the collider's if that
        // changes.
        body->width = 0.7f;
    }

    // Puts the personage on the point and pushes the new position to physics at once, so that a
    // distance or visibility query made before the next physics step does not see the old place.
    void Stand(InGamePersonage* p, TrenchPoint* point) {
        point->AddObject(p->TrenchObject(), true, false);
        engine::Physics::SyncTransforms();
    }

    // Makes a shell from its template, places it, and then goes through BeforeThrow and OnThrow as
    // a throw would, with callbacks that write into report. The position is set first, so the
    // shell already stands at its place when the throw begins.
    template <class T>
    T* ThrownBy(InGamePersonage* thrower, const char* templateId, const Vector3& at) {
        auto* instance = PrefabsManager::Instantiate(PrefabRef(templateId));
        auto* shell = instance->GetComponent<T>();
        shell->transform()->setPosition(at);
        shell->BeforeThrow();
        shell->OnThrow([this](Shell*) { ++report.completions; },
                       [this](Shell* s, const Shell::Hits& hits) {
                           report.explosions.emplace_back(s, hits);
                           report.explodedAt.push_back(engine::Time::time());
                       },
                       thrower->gameObject());
        // Without gravity the shell stays at the height the test chose; contact with the ground is
        // reported by hand through Land.
        shell->RB()->setUseGravity(false);
        return shell;
    }

    // Lands where it is, on the ground.
    void Land(Shell* shell) { shell->OnCollisionEnter(ShellsTest::Contact(ground)); }

    TwoTrenches trenches;
    std::vector<TrenchPoint*> points[2];
    GameObject* ground = nullptr;
    // Completions and explosions are counted apart because they need not go together: an armed
    // mine completes its throw without exploding and may explode long afterwards.
    ShellReport report;
};

// The mine, thrown by team 1 and landing beside team 0's personage at point 0.
class MineTest : public TrenchShells {
protected:
    // The target stands at x = 0, z = 0 and the thrower at x = 6, z = 10, so mines laid near team
    // 0's trench are out of the thrower's reach.
    void SetUp() override {
        TrenchShells::SetUp();
        Begin(1, 1);
        target = Team(0)[0];
        thrower = Team(1)[0];
        Stand(target, points[0][0]);
        Stand(thrower, points[1][3]);
    }
    // The mine lands within this call, so the times the tests run afterwards count from the
    // landing.
    StickyShell* MineAt(const Vector3& at) {
        auto* mine = ThrownBy<StickyShell>(thrower, ShellTemplates::kMine, at);
        Land(mine);
        return mine;
    }

    InGamePersonage* target = nullptr;
    InGamePersonage* thrower = nullptr;
};

struct MineRow {
    const char* name;
    float surfaceDistance;  // from the mine to the target's capsule; the blast radius is 3
    bool wall;              // a wall between them
    bool colliderOff;
    bool fires;
};

class MineCheck : public MineTest, public ::testing::WithParamInterface<MineRow> {};

TEST_P(MineCheck, FiresWithinSevenTenthsOfItsRadiusAtAVisibleTargetElseCompletesArmed) {
    const auto row = GetParam();
    // The mine of that row lies at x = 1.85 and the target at x = 0, so a wall at x = 1 cuts the
    // line between them although the distance alone would let the mine fire.
    if (row.wall) LevelGeometry::Wall("Wall", {1.0f, 0, 0}, {0.3f, 3, 4});
    if (row.colliderOff) target->GetComponent<MayExplode>()->Collider()->setEnabled(false);
    // The capsule's radius is added because the distance is measured from its surface: 2.0 puts
    // the mine at x = 2.35. The limit is 0.7 * 3 = 2.1, so 2.0 fires and 2.2 does not.
    auto* mine = MineAt({0.35f + row.surfaceDistance, 0.3f, 0});
    EXPECT_TRUE(mine->IsExploitCheck());
    ASSERT_EQ(StickyShell::ActiveStickyShells().size(), 1u);
    // Brackets the check between 0.15 and 0.25 seconds after the landing: no completion before it,
    // exactly one after it, whether or not the mine fires.
    ShellsTest::Run(0.15);
    EXPECT_EQ(report.completions, 0) << row.name;
    ShellsTest::Run(0.1);
    EXPECT_EQ(report.completions, 1) << row.name;
    EXPECT_EQ(report.explosions.size(), row.fires ? 1u : 0u) << row.name;
    EXPECT_EQ(mine->IsExploded(), row.fires) << row.name;
    // A mine that fired has left the active list. One that did not stays there, armed for later
    // turns.
    EXPECT_EQ(StickyShell::ActiveStickyShells().size(), row.fires ? 0u : 1u) << row.name;
    EXPECT_FALSE(mine->IsExploitCheck());
}

INSTANTIATE_TEST_SUITE_P(Rows, MineCheck,
                         ::testing::Values(MineRow{"within 0.7 of the radius", 2.0f, false, false, true},
                                           MineRow{"beyond it", 2.2f, false, false, false},
                                           MineRow{"behind a wall", 1.5f, true, false, false},
                                           MineRow{"the target's collider off", 1.0f, false, true, false}));

TEST_F(MineTest, ArmedItFiresInALaterTurnWhenSomeoneComesCloseReportingOnce) {
    auto* mine = MineAt({4.2f, 0.3f, 0});
    // The reference turns false once the mine is destroyed, so it can be tested at the end where
    // the raw pointer could not be used.
    engine::Ref<StickyShell> ref(mine);
    ShellsTest::Run(0.25);
    ASSERT_EQ(report.completions, 1);
    // The target's surface is 3.85 away, beyond the limit of 2.1, so the armed mine keeps quiet
    // for as long as nobody moves.
    ShellsTest::Run(2);
    EXPECT_TRUE(report.explosions.empty());
    // Now the target is 0.2 from the mine along x, inside its own capsule radius. The explosion
    // must be reported, but the completion count stays at 1, since the throw ended earlier.
    Stand(target, points[0][2]);  // x = 4
    ShellsTest::Run(0.25);
    ASSERT_EQ(report.explosions.size(), 1u);
    EXPECT_EQ(report.completions, 1);
    EXPECT_FALSE(mine->IsExploded());  // it fired after the throw was done
    EXPECT_FALSE(mine->projector->enabled());
    ShellsTest::Run(3);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(StickyShell::ActiveStickyShells().empty());
    EXPECT_EQ(report.explosions.size(), 1u);
}

// With no candidate to measure, the check must still report completion, or whoever waits for the
// throw would wait for good.
TEST_F(MineTest, WithNobodyAliveTheFirstCheckStillCompletesAndNothingFires) {
    Kill(target);
    Kill(thrower);
    MineAt({0.5f, 0.3f, 0});
    ShellsTest::Run(1);
    EXPECT_EQ(report.completions, 1);
    EXPECT_TRUE(report.explosions.empty());
}

struct MineLureRow {
    int level;
    bool lured;  // the AI scores the point by the mine at 999
};
class MineLure : public MineTest, public ::testing::WithParamInterface<MineLureRow> {};

TEST_P(MineLure, BelowLevelFourTheTrenchPointByAnArmedMineDrawsTheAI) {
    const auto row = GetParam();
    LevelsManager::setCurrentLevel(row.level);
    engine::LogCapture log;
    auto* mine = MineAt({4.2f, 0.3f, 0});
    // Point 2 lies at x = 4, 0.2 along the trench from the mine, and is the closest of the four.
    // From level 4 on the mine names no point.
    EXPECT_EQ(mine->ClosesTrenchPoint(), row.lured ? points[0][2] : nullptr);
    auto* ai = GameObject::Create("AI")->AddComponent<AIPlayer>();
    // The AI plays for team 0, the side opposed to the mine's thrower, so it is drawn towards an
    // enemy's mine.
    ai->teamId = 0;
    const AISettings settings{1, 1, nullptr};
    EXPECT_EQ(ai->GetPointEfficiency(points[0][2], settings, false) == AIPlayer::MineScore, row.lured);
    // Point 0 stays below the mine's score at every level in the table, because the mine lures to
    // its one closest point and not to the whole trench. That is also why the log line appears
    // once for the two queries.
    EXPECT_LT(ai->GetPointEfficiency(points[0][0], settings, false), AIPlayer::MineScore);
    EXPECT_EQ(log.Count("Love Mines"), row.lured ? 1 : 0);
}

// Levels 3 and 4 sit on either side of the limit.
INSTANTIATE_TEST_SUITE_P(Levels, MineLure, ::testing::Values(MineLureRow{0, true}, MineLureRow{3, true},
                                                             MineLureRow{4, false}));

TEST_F(MineTest, DestroyedBeforeItsFirstCheckItLogsAndCompletesOnce) {
    engine::LogCapture log;
    auto* mine = MineAt({4.2f, 0.3f, 0});
    // The mine goes before its check is due, at about 0.2 seconds. The completion must come from
    // the destruction instead, and the check must not add a second one.
    engine::Destroy(mine->gameObject());
    ShellsTest::Run(0.5);
    EXPECT_EQ(log.Count("Mine destroy before check"), 1);
    EXPECT_EQ(report.completions, 1);
    EXPECT_TRUE(StickyShell::ActiveStickyShells().empty());
}

// Both mines lie at z = -3, more than 5 from the target at the origin, so neither fires while
// their looks are watched. The sides differ by thrower: enemy comes from team 1, own from team 0's
// personage.
TEST_F(MineTest, AnEnemyMineHidesItsModelAfterASecondAPlayersMineBlinks) {
    auto* enemy = MineAt({4.2f, 0.3f, -3});
    auto* own = ThrownBy<StickyShell>(target, ShellTemplates::kMine, {6.2f, 0.3f, -3});
    Land(own);
    // The list keeps the order of landing.
    EXPECT_EQ(StickyShell::ActiveStickyShells(), (std::vector<StickyShell*>{enemy, own}));
    EXPECT_FLOAT_EQ(enemy->projector->FadeFactor(), 0.15f);
    ShellsTest::Run(0.3);
    EXPECT_TRUE(enemy->view->gameObject()->activeSelf());
    const float fade = own->projector->FadeFactor();
    EXPECT_GT(fade, 0.15f);
    // The runs add up to 0.9 seconds here and 1.1 after the next one, which brackets the hiding of
    // the enemy's model at one second.
    ShellsTest::Run(0.6);
    EXPECT_TRUE(enemy->view->gameObject()->activeSelf());
    ShellsTest::Run(0.2);
    EXPECT_FALSE(enemy->view->gameObject()->activeSelf());
    EXPECT_TRUE(own->view->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(enemy->projector->FadeFactor(), 0.15f);
    // Compared with the value seen at 0.3 seconds: the fade of the player's mine keeps changing,
    // while the enemy's stays at 0.15.
    EXPECT_NE(own->projector->FadeFactor(), fade);
}

struct ClosestRow {
    int level;
    float distance;  // from team 0's point 0, which the enemy mine measures
    bool kept;
};

class MineClosestPoint : public MineTest, public ::testing::WithParamInterface<ClosestRow> {};

TEST_P(MineClosestPoint, IsTheOpposingPointCloserThanFiveBelowLevelFour) {
    const auto row = GetParam();
    LevelsManager::setCurrentLevel(row.level);
    Stand(target, points[0][3]);
    // The mine lies straight behind point 0 at the same height, so row.distance is the exact
    // distance to it. Point 1 is farther off: for 4.99 it is about 5.38 away and cannot be picked
    // instead.
    auto* mine = MineAt({0, 0, -row.distance});
    EXPECT_EQ(mine->ClosesTrenchPoint(), row.kept ? points[0][0] : nullptr);
}

// The limit is strict here: 4.99 is kept and 5.0 is not. The trench fire's jump below accepts
// exactly 5, so the two limits cannot share one comparison.
INSTANTIATE_TEST_SUITE_P(Rows, MineClosestPoint,
                         ::testing::Values(ClosestRow{1, 4.99f, true}, ClosestRow{3, 4.99f, true},
                                           ClosestRow{1, 5.0f, false}, ClosestRow{4, 4.99f, false},
                                           ClosestRow{0, 2.0f, true}));

// The trench fire, thrown by team 0 at team 1's trench (z = 10), whose point 0 holds the
// enemy.
class TrenchFireTest : public TrenchShells {
protected:
    void SetUp() override {
        TrenchShells::SetUp();
        Begin(1, 1);
        thrower = Team(0)[0];
        // The enemy occupies point 0, which makes it no target for the jump but leaves someone
        // there for the fire to hit.
        Stand(Team(1)[0], points[1][0]);
    }
    InGamePersonage* thrower = nullptr;
};

struct JumpRow {
    const char* name;
    Vector3 from;
    bool othersBlocked;  // every point but 0 closed to standing
    int point;           // the one it jumps to, -1 none
};

class TrenchFireJump : public TrenchFireTest, public ::testing::WithParamInterface<JumpRow> {};

TEST_P(TrenchFireJump, PicksTheNearestFreeOpposingPointWithinFive) {
    const auto row = GetParam();
    if (row.othersBlocked)
        for (int i = 1; i < 4; ++i) points[1][i]->blockMove = true;
    // The shell is not landed; JumpTarget is asked for from the place where it was thrown.
    auto* shell = ThrownBy<AutoTrenchShell>(thrower, ShellTemplates::kTrenchFire, row.from);
    EXPECT_EQ(shell->JumpTarget(), row.point < 0 ? nullptr : points[1][row.point]) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, TrenchFireJump,
                         ::testing::Values(JumpRow{"a free point within 5", {2, 0, 7}, false, 1},
                                           JumpRow{"the occupied nearest is passed over", {0, 0, 7}, false, 1},
                                           JumpRow{"exactly 5 away", {2, 0, 5}, false, 1},
                                           JumpRow{"farther than 5", {2, 0, 4.9f}, false, -1},
                                           JumpRow{"none free", {2, 0, 7}, true, -1},
                                           JumpRow{"a tie goes to the earlier point", {3, 0, 7}, false, 1}));

TEST_F(TrenchFireTest, OutOfReachItCompletesAtOnceWithoutAnyExplosion) {
    // The nearest points are about 7 away, so there is nowhere to jump. Completion has to come
    // straight away, since no fire will be sent whose end could bring it.
    auto* shell = ThrownBy<AutoTrenchShell>(thrower, ShellTemplates::kTrenchFire, {3, 0.2f, 3});
    Land(shell);
    ShellsTest::Run(0.1);
    EXPECT_EQ(report.completions, 1);
    EXPECT_TRUE(report.explosions.empty());
    EXPECT_TRUE(shell->Shells().empty());
    EXPECT_FALSE(shell->CanExplode());
}

TEST_F(TrenchFireTest, HopsInSendsFireFourWaysAlongTheClosedTrenchAndCompletesWhenAllHaveStruck) {
    // The walls close the trench, so every spark has something to strike. The completion awaited
    // below depends on that.
    LevelGeometry::TrenchWalls("Trench1", 0, 6, 10, 1.0f);
    // Point 2 at x = 4 is about 3.05 away and point 3 at x = 6 about 3.35, so the hop ends over
    // point 2, one unit above it.
    auto* shell = ThrownBy<AutoTrenchShell>(thrower, ShellTemplates::kTrenchFire, {4.5f, 0.2f, 7});
    Land(shell);
    // Brackets the moment the fire is sent: no sparks 1.15 seconds after the landing, four of them
    // at 1.25.
    ShellsTest::Run(1.15);
    EXPECT_TRUE(shell->Shells().empty());
    ShellsTest::Run(0.1);
    EXPECT_TRUE(shell->CanExplode());
    EXPECT_NEAR(glm::distance(shell->transform()->position(), Vector3(4, 1, 10)), 0.0f, 1e-3);
    ASSERT_EQ(shell->Shells().size(), 4u);
    // Compared by index, so the order in which the sparks are made matters: +z, +x, -z, -x, each
    // at speed 5.
    const Vector3 ways[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        auto* spark = shell->Shells()[static_cast<std::size_t>(i)].get();
        EXPECT_FALSE(spark->RB()->useGravity());
        EXPECT_NEAR(glm::distance(spark->RB()->velocity(), ways[i] * 5.0f), 0.0f, 0.3f) << i;
    }
    EXPECT_FALSE(shell->view->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return report.completions > 0; }, 8));
    // By the first completion all four explosions are already in the report, so the shell did not
    // complete at the first strike.
    EXPECT_EQ(report.explosions.size(), 4u);
    // The spark sent left met the enemy standing at point 0.
    bool enemyHit = false;
    for (auto& [s, hits] : report.explosions)
        for (auto& [body, f] : hits) enemyHit |= body.get() == Team(1)[0]->GetComponent<MayExplode>();
    EXPECT_TRUE(enemyHit);
}

}  // namespace
}  // namespace qel::test
