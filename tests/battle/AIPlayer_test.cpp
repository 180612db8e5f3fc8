// The AI's decisions in the real level scenes, with its draws scripted where a case needs
// one particular outcome.
#include "battle/abilities/Abilities.h"
#include "battle/abilities/InGameAbilityData.h"
#include "battle/actions/PersonageActionModes.h"
#include "battle/actions/PersonageThrowManager.h"
#include "battle/ai/AIBehaviourTypes.h"
#include "battle/ai/AIPlayer.h"
#include "battle/ai/AIRandom.h"
#include "battle/ai/AiPersonage.h"
#include "battle/movement/TrenchMoveComponent.h"
#include "battle/ragdoll/HittedRagdoll.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchManager.h"
#include "battle/trenches/TrenchPoint.h"
#include "combat/health/Health.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "LevelBattleSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

// Fixture for AI decisions in a full level battle. Begin starts the level and adds a separate
// AIPlayer for the acting team. A test then arranges health, positions and draws, and calls OnTurn
// by hand. The draw script and the log sink are shared by the whole process, so they must not
// outlive a test.
class AITest : public LevelBattle {
protected:
    void TearDown() override {
        AIRandom::ClearScript();
        // The sink's lambda holds this fixture, so leaving it registered would let a later log
        // line call into a destroyed object. Zero means that RecordLog was not used.
        if (sink_) engine::Log::RemoveSink(sink_);
        LevelBattle::TearDown();
    }
    // The battle on `level` with the scene's AI off; a test AI plays the first actor's team.
    InGamePersonage* Begin(int level, std::uint32_t seed = 3) {
        auto* actor = StartBattle(seed, level);
        // A battle that fails to start is passed on as null, so callers assert on the result
        // before touching ai, which is still null then.
        if (!actor) return nullptr;
        ai = engine::GameObject::Create("TestAI")->AddComponent<AIPlayer>();
        ai->teamId = actor->TeamId;
        ai->Initialization();
        return actor;
    }
    std::vector<InGamePersonage*> Team(int team) {
        std::vector<InGamePersonage*> out;
        for (auto* p : All())
            if (p->TeamId == team) out.push_back(p);
        return out;
    }
    // No walk and no special this turn: the AI can only throw.
    static void OnlyThrow(InGamePersonage* p) {
        // With no move points there is no walk, and a cooldown of 5 keeps the ability in slot 1
        // from being ready. The slot may be empty, hence the null check.
        p->MoveComponent()->LeftSpeed = 0;
        if (auto* special = p->Abilities()->GetAbilityByIndex(1)) special->CurrentCooldown = 5;
    }
    // Stores the game time of each line that contains the needle, so tests can measure when the AI
    // reached a step and not just whether it did. Call it once per test: sink_ holds a single
    // handle for TearDown to remove.
    void RecordLog(const std::string& needle) {
        sink_ = engine::Log::AddSink([this, needle](engine::LogLevel, const std::string& line) {
            if (line.find(needle) != std::string::npos) logged.push_back(engine::Time::time());
        });
    }
    bool TurnEnded() { return InGameManager::TurnManager()->WaitForNextTurn(); }

    AIPlayer* ai = nullptr;
    std::vector<double> logged;

private:
    int sink_ = 0;
};

// One health fraction for the second opponent, and whether it is low enough to turn the turn into
// a kill turn.
struct KillRow {
    float weakest;
    bool killTurn;
};
class AIKillTurn : public AITest, public ::testing::WithParamInterface<KillRow> {};

TEST_P(AIKillTurn, ABadlyHurtOpponentMakesAKillTurnThatAimsAtTheWeakestWithoutTheAbility) {
    auto* actor = Begin(4);
    ASSERT_NE(actor, nullptr);
    auto opponents = Team(1 - actor->TeamId);
    // The test hurts the second opponent and not the first, so a level with exactly two is needed.
    // That separates picking the weakest from picking whoever comes first.
    ASSERT_EQ(opponents.size(), 2u);
    // At 0.9 the first opponent is far above the line, so the outcome depends on the second one
    // alone.
    opponents[0]->Health()->healthPercent = 0.9f;
    opponents[1]->Health()->healthPercent = GetParam().weakest;
    std::vector<PersonageActionModeType> modes;
    // Modes are recorded from here on, which leaves out those set while the battle was starting.
    // The handler writes to a local vector, so it has to be removed before the test returns.
    actor->Modes()->OnSetMode.Add(this, [&](PersonageActionModes* m) { modes.push_back(m->CurrentMode); });
    actor->MoveComponent()->LeftSpeed = 0;
    // The kill check's skill draw passes.
    AIRandom::Script({1.3f});
    ai->OnTurn(actor);
    // Read right after OnTurn without running a frame: the kill decision is made inside that call.
    EXPECT_EQ(ai->TryKillNow(), GetParam().killTurn);
    if (GetParam().killTurn) {
        EXPECT_EQ(ai->LastGrenadeTarget(), opponents[1]);
        for (auto mode : modes) EXPECT_NE(mode, PersonageActionModeType::Ability);
    }
    actor->Modes()->OnSetMode.Remove(this);
}

// The rows sit on both sides of the limit: 0.39 makes a kill turn and 0.40 does not, so the
// comparison with 0.4 is strict.
INSTANTIATE_TEST_SUITE_P(Fractions, AIKillTurn, ::testing::Values(KillRow{0.39f, true}, KillRow{0.40f, false}));

TEST_F(AITest, TheKillCheckDrawsOnlyWhenSomeoneIsBelowTheLine) {
    auto* actor = Begin(1);
    ASSERT_NE(actor, nullptr);
    auto* opponent = Team(1 - actor->TeamId).front();
    // Both fractions fail the health test. The scripted 1.3 would pass the draw, so a false result
    // with a draw count of 0 shows that the check stopped before drawing. An extra draw here would
    // shift the script of other tests.
    for (float fraction : {1.0f, 0.4f}) {
        opponent->Health()->healthPercent = fraction;
        AIRandom::Script({1.3f});
        EXPECT_FALSE(ai->SomeoneNeedKill());
        EXPECT_EQ(AIRandom::DrawCount(), 0);
    }
    // At 0.1 the health test passes and exactly one draw is taken. The scripted value equals the
    // threshold of 1.2 and is still refused.
    opponent->Health()->healthPercent = 0.1f;
    AIRandom::Script({1.2f});  // the draw must exceed 1.2
    EXPECT_FALSE(ai->SomeoneNeedKill());
    EXPECT_EQ(AIRandom::DrawCount(), 1);
}

TEST_F(AITest, WithNobodyLeftToAimAtTheTurnEndsWithoutAThrow) {
    auto* actor = Begin(1);
    ASSERT_NE(actor, nullptr);
    auto* opponent = Team(1 - actor->TeamId).front();
    // The loss is far larger than a personage's health, so one call kills. The assertion after it
    // makes sure the AI really has no living target.
    opponent->Health()->ChangeHealth(-1e6f, nullptr, DamageType::None, false);
    ASSERT_TRUE(opponent->IsDead());
    OnlyThrow(actor);
    ai->OnTurn(actor);
    // No frame has run since OnTurn, so the turn must end within the call itself and not through a
    // timer.
    EXPECT_TRUE(TurnEnded());
    EXPECT_EQ(ai->LastGrenadeTarget(), nullptr);
    EXPECT_FALSE(ai->IsActionAvailable());
}

// With the flag off, a failed throw ends the turn directly. With it on, the turn stays open until
// the turn timer runs out.
struct FailedThrowRow {
    bool useMaxTimer;
};
class AIFailedThrow : public AITest, public ::testing::WithParamInterface<FailedThrowRow> {};

TEST_P(AIFailedThrow, AThrowNoLaunchCanReachEndsTheTurnAtOnceOrByTheTimeLimit) {
    auto* actor = Begin(1);
    ASSERT_NE(actor, nullptr);
    // Lifted above the apex: no launch through it comes down there.
    auto* opponent = Team(1 - actor->TeamId).front();
    // An enabled agent could pull the personage back to the walkable surface and undo the lift of
    // 30 units.
    if (auto* agent = opponent->MoveComponent()->Agent()) agent->setEnabled(false);
    opponent->transform()->setPosition(opponent->transform()->position() + engine::Vector3(0, 30, 0));
    OnlyThrow(actor);
    ai->useMaxTimer = GetParam().useMaxTimer;
    RecordLog("Throw grenade:");
    // Taken before OnTurn, because the time limit is measured from the start of the turn and not
    // from the failed throw.
    const double start = engine::Time::time();
    ai->OnTurn(actor);
    // The throw is logged even though no launch can reach the target, so the line marks the moment
    // of the failed attempt.
    ASSERT_TRUE(RunUntil([&] { return !logged.empty(); }, 4));
    if (!GetParam().useMaxTimer) {
        EXPECT_TRUE(TurnEnded());
        return;
    }
    EXPECT_FALSE(TurnEnded());
    // Paused, the limit stands still.
    const float left = ai->CurrentTurnTimer();
    // At a time scale of 0 the frames still run but game time does not advance. After 120 of them
    // the timer must show exactly the value it had before.
    engine::Time::setTimeScale(0);
    for (int i = 0; i < 120; ++i) engine::Engine::Frame();
    EXPECT_FLOAT_EQ(ai->CurrentTurnTimer(), left);
    EXPECT_FALSE(TurnEnded());
    // Time has to run again before the next wait, or the limit would never be reached.
    engine::Time::setTimeScale(1);
    ASSERT_TRUE(RunUntil([&] { return TurnEnded(); }, 40));
    // A fresh AIPlayer supplies the default limit, so the test follows a change of that default.
    // Both times are game time, so the paused frames add nothing to the difference.
    EXPECT_NEAR(engine::Time::time() - start, AIPlayer().maxTurnTimer, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Timer, AIFailedThrow, ::testing::Values(FailedThrowRow{false}, FailedThrowRow{true}),
                         [](const auto& info) { return info.param.useMaxTimer ? "LimitOn" : "LimitOff"; });

TEST_F(AITest, APersonageLyingAsARagdollActsTwoPointTwoSecondsAfterItsTurnStarts) {
    auto* actor = Begin(1);
    ASSERT_NE(actor, nullptr);
    auto* ragdoll = actor->GetComponent<HittedRagdoll>();
    ASSERT_NE(ragdoll, nullptr);
    // The ragdoll is switched on directly, so the test needs no explosion to knock the personage
    // over.
    ragdoll->TestEnableRagDoll();
    ASSERT_TRUE(ragdoll->IsEnabled());
    RecordLog("TryMove");
    const double start = engine::Time::time();
    ai->OnTurn(actor);
    // Nothing may be logged yet: for a personage lying down, OnTurn only schedules the action. A
    // standing one would try to move without this delay.
    EXPECT_TRUE(logged.empty());
    ASSERT_TRUE(RunUntil([&] { return !logged.empty(); }, 3));
    // The tolerance of 0.05 seconds is three frames at 60 per second, enough for the delay to end
    // between two frames.
    EXPECT_NEAR(logged.front() - start, AIPlayer::RagdollActionDelay, 0.05);
}

// How long the battle has lasted when the turn starts, and how far along x the aim point then lies
// from the target.
struct WeakRow {
    double battleSeconds;
    float offset;
};
class AIWeakAim : public AITest, public ::testing::WithParamInterface<WeakRow> {};

TEST_P(AIWeakAim, AfterSixMinutesTheAimScattersAsIfLessAccurate) {
    auto* actor = Begin(1);
    ASSERT_NE(actor, nullptr);
    // Quarter-second frames cover 361 seconds in about 1444 frames, where 60 frames a second would
    // need 21660.
    engine::Time::SetFrameDuration(0.25);
    // The condition never becomes true, so this simply lets the given time pass. The limit is 360
    // seconds: 1 stays below it and 361 is just past it.
    RunUntil([] { return false; }, GetParam().battleSeconds);
    // The turn itself runs at the normal frame length again.
    engine::Time::SetFrameDuration(1.0 / 60);
    OnlyThrow(actor);
    ai->SetAISettings(AISettings{1.0f, 0.0f, nullptr});
    // Target pick (no weakest-first, the first), accuracy spread 0, the circle's x = 1, the pause.
    AIRandom::Script({0, 0, 0, 1, 1});
    auto* target = Team(1 - actor->TeamId).front();
    ai->OnTurn(actor);
    // The offset below is measured from this target, so it would mean nothing if the AI had aimed
    // at someone else.
    ASSERT_EQ(ai->LastGrenadeTarget(), target);
    const engine::Vector3 d = ai->LastAimPoint() - target->transform()->position();
    // Accuracy 1 x 0.6 leaves 0.4 of the 5-unit spread.
    EXPECT_NEAR(d.x, GetParam().offset, 1e-4);
    EXPECT_NEAR(d.y, 0, 1e-4);
    EXPECT_NEAR(d.z, 0, 1e-4);
}

// After 1 second the accuracy stays 1 and the offset is 0. After 361 seconds it is 1 x 0.6 = 0.6,
// which leaves 0.4 x 5 = 2 units, and the scripted circle point puts all of that on x.
INSTANTIATE_TEST_SUITE_P(Battle, AIWeakAim, ::testing::Values(WeakRow{1, 0}, WeakRow{361, 2}),
                         [](const auto& info) { return "After" + std::to_string(int(info.param.battleSeconds)) + "s"; });

struct AbilityTargetRow {
    int abilityId;
    float a, b, c;   // health fractions of A (next to C), B (alone), C (not a candidate)
    char expected;   // 'A', 'B' or '-' for none
};
class AIAbilityTarget : public AITest, public ::testing::WithParamInterface<AbilityTargetRow> {};

// Places three teammates at known points, sets their health, and asks for a target with only the
// ability's id filled in. The result then depends on the id, the health fractions and who stands
// beside whom.
TEST_P(AIAbilityTarget, TheWeakestIsChosenExceptByTheTwoAbilitiesWithRulesOfTheirOwn) {
    auto* actor = Begin(7);
    ASSERT_NE(actor, nullptr);
    auto team = Team(actor->TeamId);
    ASSERT_EQ(team.size(), 3u);
    auto points = InGameManager::TrenchManager()->GetTeamTrench(actor->TeamId)->GetPoints();
    // The highest index used below is 6.
    ASSERT_GE(points.size(), 7u);
    auto* a = team[0];
    auto* b = team[1];
    auto* c = team[2];
    // A and C side by side, B two points away from both.
    points[2]->AddObject(a->TrenchObject(), true, true);
    points[3]->AddObject(c->TrenchObject(), true, true);
    points[6]->AddObject(b->TrenchObject(), true, true);
    a->Health()->healthPercent = GetParam().a;
    b->Health()->healthPercent = GetParam().b;
    c->Health()->healthPercent = GetParam().c;
    InGameAbilityData ability;
    ability.AbilityId = GetParam().abilityId;
    // C is not offered as a target, yet it still matters: it is the friend beside A, and its
    // health decides whether somebody needs help.
    auto* chosen = ai->GetBestTargetForAbility({a->Health(), b->Health()}, &ability);
    // Turning the pointer into a letter makes a failed row readable. Null gives '-', and so would
    // C or anybody else who was not offered.
    const char got = chosen == a->Health() ? 'A' : chosen == b->Health() ? 'B' : '-';
    EXPECT_EQ(got, GetParam().expected);
}

// Id 0 takes B, since 0.8 is below 0.9. Id 182 prefers A, who has a neighbour, although B is
// weaker; once C drops to 0.5 it goes back to the weakest candidate, B. Id 174 refuses a target at
// 0.8 and accepts one at 0.6.
INSTANTIATE_TEST_SUITE_P(Rules, AIAbilityTarget,
                         ::testing::Values(AbilityTargetRow{0, 0.9f, 0.8f, 0.9f, 'B'},
                                           // Nobody needs help: the one beside a friend first.
                                           AbilityTargetRow{182, 0.9f, 0.8f, 0.9f, 'A'},
                                           AbilityTargetRow{182, 0.9f, 0.8f, 0.5f, 'B'},
                                           // Only for someone hurt enough.
                                           AbilityTargetRow{174, 0.9f, 0.8f, 0.9f, '-'},
                                           AbilityTargetRow{174, 0.9f, 0.6f, 0.9f, 'B'}));

struct PauseRow {
    float draw;     // answered by the pause's draw, kept within its range
    double pause;   // seconds from aiming to the shot
};
class AIAimPause : public AITest, public ::testing::WithParamInterface<PauseRow> {};

TEST_P(AIAimPause, AtFullSkillTheAimLastsOneToTwoAndAHalfSeconds) {
    auto* actor = Begin(4);
    ASSERT_NE(actor, nullptr);
    ai->SetAISettings({1, 1, nullptr});
    OnlyThrow(actor);
    // Minus one stands for "not seen yet", because 0 could be a real game time. It also makes the
    // sink keep only the first match of each line.
    double aimed = -1, shot = -1;
    // This sink acts as well as records. Scripting the pause any earlier would let the draws for
    // the target and the aim use up the value, so the script is set at the moment the aim is
    // logged.
    const int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& line) {
        // The pause is the very next draw after the aim is announced.
        if (line.find("Prepare throw") != std::string::npos && aimed < 0) {
            aimed = engine::Time::time();
            AIRandom::Script({GetParam().draw});
        }
        if (line.find("Throw grenade:") != std::string::npos && shot < 0) shot = engine::Time::time();
    });
    ai->OnTurn(actor);
    RunUntil([&] { return shot >= 0; }, 5);
    // The sink refers to local variables and a failed assertion returns from the test, so it is
    // removed before the first one.
    engine::Log::RemoveSink(sink);
    // The result of the wait is not checked. These two assertions tell which of the two log lines
    // failed to appear.
    ASSERT_GE(aimed, 0);
    ASSERT_GE(shot, 0);
    EXPECT_NEAR(shot - aimed, GetParam().pause, 0.05);
}

// Draws of -100 and 100 lie far outside the range and are held to its ends, which gives pauses of
// 1.0 and 2.5 seconds.
INSTANTIATE_TEST_SUITE_P(Bounds, AIAimPause, ::testing::Values(PauseRow{-100, 1.0}, PauseRow{100, 2.5}));

TEST_F(AITest, AnOrdinaryMoveNeverPicksAPointAnotherAIPersonageClaimed) {
    auto* actor = Begin(7);
    ASSERT_NE(actor, nullptr);
    auto team = Team(actor->TeamId);
    ASSERT_EQ(team.size(), 3u);
    auto* mine = ai->AiOf(team[0]);
    auto* other = ai->AiOf(team[1]);
    ASSERT_TRUE(mine && other);
    // Each starts claiming the point it stands on.
    EXPECT_EQ(mine->PreferTrenchPoint.get(), team[0]->TrenchObject()->CurrentPoint());
    // A claim shuts out other personages but not its holder: the same point is refused to the
    // first and allowed to the second. Without that exception a personage could not stay where it
    // stands.
    auto* claimed = other->PreferTrenchPoint.get();
    EXPECT_FALSE(ai->IsCanClaimPoint(claimed, mine));
    EXPECT_TRUE(ai->IsCanClaimPoint(claimed, other));
    EXPECT_TRUE(ai->IsCanClaimPoint(mine->PreferTrenchPoint.get(), mine));
}

// The actor starts on point 0, so a point's index is also its distance in steps.
struct HelpMoveRow {
    int moves;
    int hurtAt, otherAt;  // trench points of the hurt friend and of the third personage
    int endsAt;           // the point the walk is sent to
};
class AIHelpMove : public AITest, public ::testing::WithParamInterface<HelpMoveRow> {};

TEST_P(AIHelpMove, AHelpMoveClaimsNothingAndStopsOnePointShortOfACrowd) {
    auto* actor = Begin(7);
    ASSERT_NE(actor, nullptr);
    auto team = Team(actor->TeamId);
    ASSERT_EQ(team.size(), 3u);
    // With the actor taken out, the two remaining entries are the hurt friend and the third
    // personage, whatever place the actor had in the team.
    std::erase(team, actor);
    auto* hurt = team[0];
    auto points = InGameManager::TrenchManager()->GetTeamTrench(actor->TeamId)->GetPoints();
    ASSERT_GE(points.size(), 7u);
    points[0]->AddObject(actor->TrenchObject(), true, true);
    points[GetParam().hurtAt]->AddObject(hurt->TrenchObject(), true, true);
    points[GetParam().otherAt]->AddObject(team[1]->TrenchObject(), true, true);
    // The actor and the third personage are at full health, so the friend at 0.5 is the one person
    // worth helping.
    actor->Health()->healthPercent = 1;
    team[1]->Health()->healthPercent = 1;
    hurt->Health()->healthPercent = 0.5f;
    // A building special that reaches nobody from here: the hurt friend's point is the goal.
    auto* special = actor->Abilities()->GetAbilityByIndex(1);
    ASSERT_NE(special, nullptr);
    special->ComponentData.Type = AbilityType::Build;
    special->ComponentData.DefaultRadius = 0;
    // The radius has two sources, the default and the characteristic. Both must be 0, or the
    // special might reach the friend without a walk.
    special->radiusFromCharacteristics = 0;
    special->CurrentCooldown = 0;
    actor->MoveComponent()->LeftSpeed = GetParam().moves;
    auto* own = ai->AiOf(actor);
    ASSERT_NE(own, nullptr);
    // The claim is remembered before the turn. A help move must leave it as it was, even though
    // the personage goes elsewhere.
    auto* claimed = own->PreferTrenchPoint.get();
    ai->SetAISettings({1, 1, nullptr});
    AIRandom::Script({0});  // the help draw passes
    ai->OnTurn(actor);
    EXPECT_TRUE(ai->TryHelpNow());
    // No frame has run yet, so the current point is already the destination of the walk while the
    // body may still be on its way.
    EXPECT_EQ(actor->TrenchObject()->CurrentPoint(), points[GetParam().endsAt]);
    EXPECT_EQ(own->PreferTrenchPoint.get(), claimed);
}

// Friend at 4: the path is 1, 2, 3, its end lies beside the friend, so the walk stops at 2. Friend
// at 3: the path 1, 2 has just two steps and is walked in full. Friend at 6 with 3 moves: the walk
// reaches 3, whose neighbours 2 and 4 are empty, so nothing is taken off.
INSTANTIATE_TEST_SUITE_P(Paths, AIHelpMove,
                         ::testing::Values(
                             // The path ends beside the hurt friend: one point short.
                             HelpMoveRow{5, 4, 6, 2},
                             // A path of two is walked to its end, crowd or not.
                             HelpMoveRow{5, 3, 6, 2},
                             // Cut short by the move points, nobody beside its end.
                             HelpMoveRow{3, 6, 5, 3}));

TEST(AIAccuracy, PerfectAimHitsTheTargetAndNoneScattersWithinTheOffsetAtItsHeight) {
    engine::Random::InitState(11);
    const engine::Vector3 target(3, 1.5f, -2);
    // An accuracy above 1 behaves like 1. Without that limit, 1.7 would give a negative spread and
    // move the aim point off the target.
    for (float accuracy : {1.0f, 1.7f}) EXPECT_EQ(AIPlayer::ApplyAccuracy(target, accuracy, 5), target);
    float farthest = 0;
    for (int i = 0; i < 300; ++i) {
        const auto p = AIPlayer::ApplyAccuracy(target, 0, 5);
        EXPECT_FLOAT_EQ(p.y, target.y);
        // The distance is taken in the ground plane, since the scatter leaves the height alone.
        const float d = glm::length(glm::vec2(p.x - target.x, p.z - target.z));
        EXPECT_LE(d, 5.0f + 1e-4f);
        farthest = std::max(farthest, d);
    }
    // The upper bound alone would also pass if the points never left the centre. This shows that
    // the scatter reaches the outer part of the circle.
    EXPECT_GT(farthest, 4.0f);
}

TEST(AIAccuracy, ASeedGivesItsOwnPointWithoutTouchingTheGlobalDraws) {
    const engine::Vector3 target(0, 0, 0);
    // The first global value after seed 5 is noted and the generator is set back. If the seeded
    // calls below took a global draw, the last line would read a later value and differ.
    engine::Random::InitState(5);
    const float before = engine::Random::value();
    engine::Random::InitState(5);
    const auto p = AIPlayer::ApplyAccuracy(target, 0.5f, 4, 42);
    EXPECT_EQ(AIPlayer::ApplyAccuracy(target, 0.5f, 4, 42), p);
    EXPECT_NE(AIPlayer::ApplyAccuracy(target, 0.5f, 4, 43), p);
    // Accuracy 0.5 leaves half of the offset of 4, so the point lies at most 2 units away.
    EXPECT_LE(glm::length(p), 2.0f + 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_EQ(engine::Random::value(), before);
}

// Fixture for the behaviour assets, which need no battle. The draw script and the resource root
// are global, so both are restored for the tests that follow.
class AIBehaviours : public Fresh {
protected:
    void TearDown() override {
        AIRandom::ClearScript();
        engine::Resources::ResetRoot();
        Fresh::TearDown();
    }
};

TEST_F(AIBehaviours, TheAssetsLoadInPathOrderAndOnlyTheirOwnTraitsCount) {
    const auto& all = AIBehaviourTypes::Behaviours();
    ASSERT_GE(all.size(), 4u);
    // The strict comparison rules out duplicates as well as a wrong order. A fixed order matters
    // because a scripted pick selects by index.
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1]->path, all[i]->path);
    auto runner = AIBehaviourTypes::Find("Data/AI/Runner.json");
    auto both = AIBehaviourTypes::Find("Data/AI/RunnerBarricadeLover.json");
    ASSERT_TRUE(runner && both);
    EXPECT_TRUE(runner->Contains(AIBehaviourType::Runner));
    EXPECT_FALSE(runner->Contains(AIBehaviourType::BarricadeLover));
    EXPECT_TRUE(both->Contains(AIBehaviourType::Runner) && both->Contains(AIBehaviourType::BarricadeLover));
    EXPECT_EQ(AIBehaviourAsset::AllBehaviours().size(), 11u);
    // One chance in five, then a uniform pick.
    AIRandom::Script({0, 1});
    // The 0 passes the one-in-five chance and the 1 then selects index 1. In the next case the
    // single 1 fails the chance, so there is no pick and the result is null.
    EXPECT_EQ(AIBehaviourTypes::GetRandomBehaviour(), all[1]);
    AIRandom::Script({1});
    EXPECT_EQ(AIBehaviourTypes::GetRandomBehaviour(), nullptr);
}

TEST_F(AIBehaviours, AnUnknownValueIsReportedAndTheRestKept) {
    std::vector<std::string> problems;
    auto asset = AIBehaviourAsset::Read("x.json", R"({"Behaviours": ["Runner", "Sprinter", 3]})", &problems);
    // "Sprinter" is an unknown name and 3 is not a name at all, which makes two problems. The list
    // is shared by the three reads, so the later counts include these two.
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_TRUE(asset.Contains(AIBehaviourType::Runner));
    auto empty = AIBehaviourAsset::Read("y.json", "{}", &problems);
    EXPECT_FALSE(empty.Contains(AIBehaviourType::Runner));
    // An object without the list is valid and simply has no traits, so the count stays at 2. The
    // broken text after it adds exactly one.
    EXPECT_EQ(problems.size(), 2u);
    AIBehaviourAsset::Read("z.json", "[1", &problems);
    EXPECT_EQ(problems.size(), 3u);
}

TEST_F(AIBehaviours, WithoutAssetsTheAIPlaysWithoutABehaviourAndSaysSo) {
    // This root holds no behaviour assets. Missing data must give null and a log line, not a
    // failure.
    engine::Resources::SetRoot(dataDir());
    std::vector<std::string> errors;
    const int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& line) { errors.push_back(line); });
    EXPECT_EQ(AIBehaviourTypes::GetRandomBehaviour(), nullptr);
    engine::Log::RemoveSink(sink);
    EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                           [](const std::string& l) { return l.find("Missing enemy behaviours") != std::string::npos; }),
              errors.end());
}

}  // namespace
}  // namespace qel::test
