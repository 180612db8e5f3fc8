/*
 * Runs battles on two trenches and checks when buffs appear, who picks them up and how they go
 * away. Begin builds the scene from a Setup and starts the battle; from there a test lets turns
 * run, with the starting personages collected in `started`, or calls a manager's OnTurnStart by
 * hand to choose the order of teams. Results are read from two sides, the manager's CurrentBuffs
 * and the trench points. Tests that hang on random draws seed the generator first.
 */
#include "battle/BattleFlowSupport.h"
#include "battle/TwoTrenches.h"
#include "battle/buffs/OnTrenchBuff.h"
#include "battle/buffs/OnTrenchBuffManager.h"
#include "battle/templates/BuffTemplates.h"
#include "battle/trenches/TrenchPoint.h"
#include "engine/Log.h"
#include "engine/render/Renderers.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Two trenches, each with a buff manager, and the turn order running (no AI: the test ends
// the turns).
class BuffTest : public BattleTest {
protected:
    // The templates are registered before Begin, which refers to the aim buff through a PrefabRef.
    void SetUp() override {
        BattleTest::SetUp();
        BuffTemplates::Register();
    }

    // By default trench 0's manager alone works, with two personages against one. Level 0 is the
    // tutorial case; the tests of ordinary spawning use level 2.
    struct Setup {
        bool work0 = true, work1 = false;
        int max = 1;
        float chance = 0.15f;
        int level = 1;
        int team0 = 2, team1 = 1;
    };

    // The order matters: the level and both sides are set before Initialization, and the turn
    // listener is added before a turn can start, so that `started` misses none. No turn has
    // started when this returns, which still lets a test alter the trench points.
    void Begin(const Setup& s) {
        LevelsManager::setCurrentLevel(s.level);
        auto* flow = GameObject::Create("InGameManager")->AddComponent<InGameManager>();
        flow->testLevelConfig.SetPlayer(0, Side(0, s.team0));
        flow->testLevelConfig.SetPlayer(1, Side(1, s.team1));
        turns = GameObject::Create("TurnManager")->AddComponent<TurnManager>();
        GameObject::Create("CameraController")->AddComponent<CameraController>();
        GameObject::Create("SlingshotController")->AddComponent<SlingshotController>();
        turns->OnTurnStart.Add(this, [this](InGamePersonage* p) { started.push_back(p); });
        trenches.Build([&](GameObject* go, int team) {
            auto* buffs = go->AddComponent<OnTrenchBuffManager>();
            buffs->isWork = team == 0 ? s.work0 : s.work1;
            buffs->maxBuffCount = s.max;
            buffs->spawnChance = s.chance;
            buffs->tempAimBuffPrefab = PrefabRef(BuffTemplates::kAimBuff);
            managers[team] = buffs;
        });
        points[0] = trenches.points[0];
        points[1] = trenches.points[1];
        InGameManager::Initialization();
    }

    // Ends turns until one of `team` has started (at most a dozen).
    InGamePersonage* UntilTurnOfTeam(int team) {
        // The last start is looked at before a turn is ended, so a turn of `team` already running
        // is returned as it is. With no start yet, the pass just waits: if team 1 opens and team 0
        // follows, asking for team 0 waits, then ends team 1's turn, then returns on the third
        // pass. Callers must check for nullptr.
        for (int i = 0; i < 12; ++i) {
            if (!started.empty() && started.back()->TeamId == team) return started.back();
            const std::size_t seen = started.size();
            if (!started.empty()) turns->EndTurn(nullptr);
            if (!RunUntil([&] { return started.size() > seen; }, 5)) return nullptr;
        }
        return nullptr;
    }

    // Counts points that hold a buff, not buffs: two on one point would count once. Matching it
    // against CurrentBuffs().size() therefore also shows that no point holds two.
    static int BuffsOn(const std::vector<TrenchPoint*>& pts) {
        int n = 0;
        for (auto* p : pts) n += p->ContainsType(OnTrenchObjectType::Buff) ? 1 : 0;
        return n;
    }
    static TrenchPoint* PointOf(OnTrenchBuff* buff) { return buff->OnTrenchObject()->CurrentPoint(); }

    TwoTrenches trenches;
    std::vector<TrenchPoint*> points[2];
    OnTrenchBuffManager* managers[2] = {nullptr, nullptr};
};

class BuffFirstTurn : public BuffTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(BuffFirstTurn, PutsABuffOnAFreePointOfEveryWorkingTrenchWhicheverTeamStarts) {
    // Seeded before Begin, so that the seed covers the draw of the starting team.
    engine::Random::InitState(GetParam());
    Setup s;
    s.work1 = true;
    s.level = 2;
    Begin(s);
    ASSERT_TRUE(RunUntilTurns(1));
    // The spawn chance is still 0.15 here, yet one buff per trench is required under each seed:
    // the first check places its buff without depending on the chance.
    for (int team = 0; team < 2; ++team) {
        const auto buffs = managers[team]->CurrentBuffs();
        ASSERT_EQ(buffs.size(), 1u);
        auto* point = PointOf(buffs.front());
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->Trench()->TeamId, team);
        EXPECT_FALSE(point->ContainsType(OnTrenchObjectType::Personage));
        EXPECT_TRUE(managers[team]->CheckedFirstTurn());
    }
}

// The enemy starts under seeds 1 and 2, the player under 4.
INSTANTIATE_TEST_SUITE_P(Seeds, BuffFirstTurn, ::testing::Values(1u, 2u, 4u));

struct SpawnRow {
    const char* name;
    float chance;
    int max;
    std::vector<int> turnTeams;  // the teams whose turns start after the first check
    int buffs;                   // on trench 0 at the end
};

class BuffSpawns : public BuffTest, public ::testing::WithParamInterface<SpawnRow> {};

TEST_P(BuffSpawns, LaterOnlyAtTheOtherTeamsTurnStartsByChanceAndNeverPastTheMaximum) {
    const auto row = GetParam();
    Setup s;
    s.chance = row.chance;
    s.max = row.max;
    s.level = 2;
    s.team0 = 1;
    Begin(s);
    ASSERT_TRUE(RunUntilTurns(1));
    ASSERT_EQ(managers[0]->CurrentBuffs().size(), 1u);
    // Turn starts are fed to the manager directly, so a row can give the teams in any order
    // without playing the turns. Counting from the one buff of the first check, four enemy turns
    // under a maximum of 3 give 2, 3, 3, 3.
    for (int team : row.turnTeams) managers[0]->OnTurnStart(Team(team)[0]);
    EXPECT_EQ(static_cast<int>(managers[0]->CurrentBuffs().size()), row.buffs) << row.name;
    EXPECT_EQ(BuffsOn(points[0]), row.buffs) << row.name;
    EXPECT_EQ(BuffsOn(points[1]), 0) << row.name;  // the enemy's manager is off
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BuffSpawns,
    ::testing::Values(SpawnRow{"own team's turns add nothing", 1.0f, 3, {0, 0, 0}, 1},
                      SpawnRow{"each enemy turn adds one up to the maximum", 1.0f, 3, {1, 1, 1, 1}, 3},
                      SpawnRow{"the default maximum of one", 1.0f, 1, {1, 1}, 1},
                      SpawnRow{"no chance, no spawn", 0.0f, 3, {1, 1, 1}, 1}));

TEST_F(BuffTest, ASpawnChanceOfFifteenPercentSpawnsAboutThatOften) {
    Setup s;
    s.level = 2;
    s.team0 = 1;
    Begin(s);
    ASSERT_TRUE(RunUntilTurns(1));
    // Reseeded after the first turn start, so the draws made before it don't shift the sequence.
    // 400 tries at 0.15 make 60 expected, with a standard deviation of about 7.1, so the bounds
    // leave almost three deviations on either side.
    engine::Random::InitState(99);
    int spawns = 0;
    for (int i = 0; i < 400; ++i) {
        // The maximum is 1, so the trench is emptied before each try; a buff left behind would
        // block the next spawn and be counted again.
        for (auto* b : managers[0]->CurrentBuffs()) managers[0]->OnBuffActivation(b);  // picked up at once
        managers[0]->OnTurnStart(Team(1)[0]);
        spawns += static_cast<int>(managers[0]->CurrentBuffs().size());
    }
    EXPECT_GT(spawns, 40);
    EXPECT_LT(spawns, 80);
}

TEST_F(BuffTest, ATrenchWithEveryPointTakenSpawnsNothingAndTheFirstCheckStillCounts) {
    Setup s;
    s.level = 2;
    Begin(s);
    // Not yet started: close every point before the first turn start reaches the manager.
    for (auto* p : points[0]) p->blockMove = true;
    managers[0]->OnTurnStart(Team(1)[0]);
    EXPECT_TRUE(managers[0]->CurrentBuffs().empty());
    EXPECT_TRUE(managers[0]->CheckedFirstTurn());
}

TEST_F(BuffTest, OnTheFirstLevelsThePlayersFirstPointGetsItsBuffBackAndItIsPickedUpAtOnce) {
    Setup s;
    s.level = 0;  // only the player's team takes turns
    Begin(s);
    ASSERT_TRUE(RunUntilTurns(1));
    EXPECT_TRUE(managers[0]->TutorialSpawnOnPersonage());
    auto* first = Team(0)[0];
    auto* point = first->TrenchObject()->CurrentPoint();
    ASSERT_EQ(managers[0]->tutorialPoint.get(), point);
    // Read right after the turn start: once frames run on, the personage standing here takes the
    // buff and the point is empty again.
    EXPECT_TRUE(point->ContainsType(OnTrenchObjectType::Buff));
    ASSERT_TRUE(RunUntil([&] { return !point->ContainsType(OnTrenchObjectType::Buff); }, 1));
    EXPECT_TRUE(first->ThrowManager()->NeedEnableAimCircle());
    // Back at the next turn start, on the same point.
    const std::size_t seen = started.size();
    // The point is empty now, so a buff found after the next start was put there by it. RunUntil
    // stops as soon as the start is noted, before a pickup can remove the buff.
    turns->EndTurn(nullptr);
    ASSERT_TRUE(RunUntil([&] { return started.size() > seen; }, 5));
    EXPECT_TRUE(point->ContainsType(OnTrenchObjectType::Buff));
}

TEST_F(BuffTest, ABuffIsNotPickedUpDuringTheOtherTeamsTurn) {
    Setup s;
    s.level = 2;
    s.max = 1;
    Begin(s);
    auto* enemy = UntilTurnOfTeam(1);
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(managers[0]->CurrentBuffs().size(), 1u);
    auto* buff = managers[0]->CurrentBuffs().front();
    auto* standing = Team(0)[0];
    // A personage of the buff's own team now stands in the right place, and what is missing is its
    // team's turn. The wait of 1.5 is well over the 0.6 that is enough for a pickup in
    // BuffDistance.
    PointOf(buff)->AddObject(standing->TrenchObject(), true, false);
    RunUntil([] { return false; }, 1.5);
    EXPECT_EQ(managers[0]->CurrentBuffs().size(), 1u);
    EXPECT_FALSE(standing->ThrowManager()->NeedEnableAimCircle());
    EXPECT_FALSE(buff->nameText->gameObject()->activeSelf());  // someone stands on it
}

struct DistanceRow {
    float offset;
    bool picked;
};

class BuffDistance : public BuffTest, public ::testing::WithParamInterface<DistanceRow> {};

TEST_P(BuffDistance, APersonageOnThePointPicksItUpWithinTwo) {
    const auto row = GetParam();
    Setup s;
    s.level = 2;
    Begin(s);
    auto* actor = UntilTurnOfTeam(0);
    ASSERT_NE(actor, nullptr);
    ASSERT_EQ(actor->Modes()->CurrentMode, PersonageActionModeType::ThrowAbility);
    ASSERT_EQ(managers[0]->CurrentBuffs().size(), 1u);
    auto* buff = managers[0]->CurrentBuffs().front();
    auto* point = PointOf(buff);
    // Another of the team stands on it, off to one side: the turn only has to be its team's.
    auto* standing = Team(0)[0] == actor ? Team(0)[1] : Team(0)[0];
    point->AddObject(standing->TrenchObject(), true, false);
    standing->transform()->setPosition(buff->transform()->position() + Vector3(row.offset, 0, 0));
    RunUntil([] { return false; }, 0.6);
    EXPECT_EQ(managers[0]->CurrentBuffs().empty(), row.picked) << row.offset;
    EXPECT_EQ(point->ContainsType(OnTrenchObjectType::Buff), !row.picked) << row.offset;
    // The aim circle goes to the personage on the point, not to the one whose turn it is.
    EXPECT_EQ(standing->ThrowManager()->NeedEnableAimCircle(), row.picked) << row.offset;
    EXPECT_FALSE(actor->ThrowManager()->NeedEnableAimCircle());
}

INSTANTIATE_TEST_SUITE_P(Rows, BuffDistance,
                         ::testing::Values(DistanceRow{0.0f, true}, DistanceRow{2.0f, true}, DistanceRow{2.01f, false}));

TEST_F(BuffTest, AnUnknownBuffOrOneWithNobodyOnItsPointIsWrongAndRemovedAllTheSame) {
    Setup s;
    s.level = 2;
    s.work1 = true;
    Begin(s);
    ASSERT_TRUE(RunUntilTurns(1));
    // Capture begins after the first turn's spawns, so the count of 2 belongs to the two
    // activations below.
    engine::LogCapture log;
    // Team 1's buff handed to team 0's manager, then team 0's own with nobody on its point.
    auto* stranger = managers[1]->CurrentBuffs().front();
    auto* strangerPoint = PointOf(stranger);
    managers[0]->OnBuffActivation(stranger);
    auto* own = managers[0]->CurrentBuffs().front();
    auto* ownPoint = PointOf(own);
    managers[0]->OnBuffActivation(own);
    EXPECT_EQ(log.Count("Wrong buff"), 2);
    EXPECT_FALSE(strangerPoint->ContainsType(OnTrenchObjectType::Buff));
    EXPECT_FALSE(ownPoint->ContainsType(OnTrenchObjectType::Buff));
    EXPECT_TRUE(managers[0]->CurrentBuffs().empty());
    for (auto* p : Team(0)) EXPECT_FALSE(p->ThrowManager()->NeedEnableAimCircle());
}

TEST_F(BuffTest, AManagerLeftOffDoesNothing) {
    Setup s;
    s.work0 = false;
    // Level 0 would otherwise give the player's first point a buff, so this shows that `isWork`
    // wins over the tutorial as well.
    s.level = 0;
    Begin(s);
    ASSERT_TRUE(RunUntilTurns(1));
    EXPECT_EQ(BuffsOn(points[0]), 0);
    EXPECT_EQ(BuffsOn(points[1]), 0);
    EXPECT_EQ(managers[0]->MyTrench(), nullptr);
}

}  // namespace
}  // namespace qel::test
