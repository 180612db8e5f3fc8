/*
 * Plays battles through the shared fixture to pin down how turns are ordered, handed on, timed and
 * brought to an end. A test starts a battle with Start, or with Services and then
 * InGameManager::Initialization when a setting such as turnTime has to be in place first. It then
 * runs frames until a given number of turns have started and steps in with EndTurn, Kill or a mode
 * call. The fixture's `started` and `finishes` show how often turns began and battles ended.
 * RunUntil with a condition that stays false simply lets time pass.
 */
#include "battle/BattleFlowSupport.h"
#include "battle/BattleTestSupport.h"
#include "battle/explosions/MayExplodeRagdoll.h"
#include "core/registry/IDComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "progression/QuestTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace qel::test {
namespace {

struct OrderRow {
    int a, b, pattern;
};

// Builds the order independently of the turn manager. With pattern -1 the teams alternate, and the
// larger one takes the places left at the end: sizes 3 and 2 starting with team 1 give (1,0) (0,0)
// (1,1) (0,1) (0,2). With pattern 0 or 1 the caller passes that team as firstTeam and the other
// team gets no places.
std::vector<std::pair<int, int>> ExpectedOrder(int a, int b, int pattern, int firstTeam) {
    std::vector<std::pair<int, int>> out;
    const int n = std::max(a, b);
    const int firstSize = firstTeam == 0 ? a : b, secondSize = firstTeam == 0 ? b : a;
    for (int i = 0; i < n; ++i) {
        if (i < firstSize) out.emplace_back(firstTeam, i);
        if (pattern == -1 && i < secondSize) out.emplace_back(1 - firstTeam, i);
    }
    return out;
}

class TurnOrder : public BattleTest, public ::testing::WithParamInterface<OrderRow> {};

TEST_P(TurnOrder, InterleavesTheTeamsFromTheFirstTeam) {
    const auto row = GetParam();
    Start(row.a, row.b);
    auto teamA = Team(0), teamB = Team(1);
    std::set<int> firstTeams;
    // Twelve fixed seeds make the random choice of first team repeatable and are enough for both
    // teams to come up. Init is called again on the same manager, so each call must replace the
    // previous order.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        turns->Init(teamA, teamB, row.pattern);
        std::vector<std::pair<int, int>> got;
        for (auto& p : turns->TurnOrder()) {
            const auto& team = p->TeamId == 0 ? teamA : teamB;
            // Turns each personage into its index within its own team, so the order can be
            // compared as plain pairs.
            got.emplace_back(p->TeamId, static_cast<int>(std::find(team.begin(), team.end(), p.get()) - team.begin()));
        }
        ASSERT_FALSE(got.empty());
        // With a random start the first team is taken from the result itself, and the rest of the
        // order must then agree with it.
        const int first = row.pattern == -1 ? got.front().first : row.pattern;
        firstTeams.insert(first);
        EXPECT_EQ(got, ExpectedOrder(row.a, row.b, row.pattern, first)) << "seed " << seed;
    }
    // Drawn at random with both teams possible; fixed otherwise.
    EXPECT_EQ(firstTeams.size(), row.pattern == -1 ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TurnOrder,
                         ::testing::Values(OrderRow{3, 2, -1}, OrderRow{3, 2, 0}, OrderRow{3, 2, 1}, OrderRow{1, 3, -1},
                                           OrderRow{1, 3, 0}, OrderRow{1, 3, 1}, OrderRow{2, 2, -1}, OrderRow{2, 2, 0},
                                           OrderRow{2, 2, 1}));

// Six personages alternating; the actor at `actorAt` is reached, then `deaths` die (order
// positions, the actor last when it dies itself); who acts next?
struct DeathRow {
    const char* name;
    int actorAt;
    std::vector<int> deaths;
    bool actorEnds;  // the actor ends its turn itself afterwards
    int nextAt;
};

class Deaths : public BattleTest, public ::testing::WithParamInterface<DeathRow> {};

TEST_P(Deaths, TheNextTurnGoesToWhoFollowedTheActor) {
    const auto& row = GetParam();
    Start(3, 3);
    // The order is copied before any death, because the manager's own list shrinks and its
    // positions shift when someone dies.
    std::vector<InGamePersonage*> order;
    for (auto& p : turns->TurnOrder()) order.push_back(p.get());
    ASSERT_EQ(order.size(), 6u);
    ASSERT_TRUE(RunUntilTurns(1));
    for (int i = 0; i < row.actorAt; ++i) {
        // Null ends the turn of whoever is acting. One turn has started before the loop, so after
        // pass i there must have been i + 2.
        turns->EndTurn(nullptr);
        ASSERT_TRUE(RunUntilTurns(static_cast<std::size_t>(i) + 2));
    }
    ASSERT_EQ(Actor(), order[row.actorAt]);
    for (int d : row.deaths) Kill(order[d]);
    // An actor that died has had its turn ended by the death; one that survived must end it
    // itself, or the next turn would not come.
    if (row.actorEnds) turns->EndTurn(order[row.actorAt]);
    ASSERT_TRUE(RunUntilTurns(static_cast<std::size_t>(row.actorAt) + 2));
    EXPECT_EQ(Actor(), order[row.nextAt]);
    EXPECT_EQ(turns->TurnOrder().size(), 6u - row.deaths.size());
}

// In OneBeforeTheActor the death at position 1 moves the actor from place 2 to place 1, yet the
// next turn must still go to the one originally at 3. In TwoInOneTurn the follower at 2 dies
// before the actor at 1, so 3 is next. ActorLast wraps round to 0.
INSTANTIATE_TEST_SUITE_P(Cases, Deaths,
                         ::testing::Values(DeathRow{"ActorFirst", 0, {0}, false, 1},
                                           DeathRow{"ActorLast", 5, {5}, false, 0},
                                           DeathRow{"ActorMiddle", 2, {2}, false, 3},
                                           DeathRow{"OneBeforeTheActor", 2, {1}, true, 3},
                                           DeathRow{"TwoInOneTurn", 1, {2, 1}, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndRow {
    const char* name;
    int level;
    std::vector<std::pair<int, int>> deaths;  // (team, index)
    int winner;
    bool complete;
};

class GameOver : public BattleTest, public ::testing::WithParamInterface<EndRow> {};

TEST_P(GameOver, EndsOnceWithTheWinnersResult) {
    const auto& row = GetParam();
    // Set before Start, because the level decides how the battle runs: at level 0 only the
    // player's team takes turns.
    LevelsManager::setCurrentLevel(row.level);
    Start(2, 1);
    ASSERT_TRUE(RunUntilTurns(1));
    // A row's indices count on the dead keeping their place in Team: {0,0} and then {0,1} must
    // reach two different personages.
    for (auto [team, index] : row.deaths) Kill(Team(team)[static_cast<std::size_t>(index)]);
    // If the acting personage was among the dead, the turn is already over and the manager is
    // waiting. Otherwise it is ended here so that the outcome gets examined.
    if (!turns->WaitForNextTurn()) turns->EndTurn(nullptr);
    ASSERT_TRUE(RunUntil([&] { return finishes > 0; }, 6));
    // Winner and completion are checked apart because they can disagree: BothInOneBlast has winner
    // 1 yet is complete, and LevelZeroAnyDeath has winner 0 yet is not.
    EXPECT_EQ(turns->WinnerTeam(), row.winner);
    auto result = GameManager::GetLevelResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->IsComplete, row.complete);
    EXPECT_EQ(result->Rating, row.complete ? 50.0f : 0.0f);
    EXPECT_EQ(result->LevelExperience, 100.0f);  // a lost battle earns it too
    EXPECT_FALSE(InGameManager::IsGameNow());
    // Four more seconds give a repeated ending time to show itself in the count.
    RunUntil([] { return false; }, 4);
    EXPECT_EQ(finishes, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameOver,
                         ::testing::Values(EndRow{"LastEnemy", 1, {{1, 0}}, 0, true},
                                           EndRow{"LastOwn", 1, {{0, 0}, {0, 1}}, 1, false},
                                           // Both sides gone together: team 1 celebrates, yet every enemy is dead.
                                           EndRow{"BothInOneBlast", 1, {{0, 0}, {0, 1}, {1, 0}}, 1, true},
                                           // Only the player's team takes turns: any death ends it.
                                           EndRow{"LevelZeroAnyDeath", 0, {{0, 1}}, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTest, LeavingDuringTheGameOverDelayGivesOneResultAndOneLevelLoad) {
    Start(1, 1);
    ASSERT_TRUE(RunUntilTurns(1));
    Kill(Team(1)[0]);
    turns->EndTurn(nullptr);
    // The battle is already decided here but its result is not out yet. Leaving in this gap must
    // bring the one result, marked as left and without experience, and the delayed ending must not
    // add another.
    ASSERT_TRUE(RunUntil([&] { return turns->IsGameOver(); }, 2));
    InGameManager::LeaveMatch();
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(GameManager::GetLevelResult()->IsLeaveMatch);
    EXPECT_EQ(GameManager::GetLevelResult()->LevelExperience, 0.0f);
}

TEST_F(BattleTest, FakeWinReadsTheTestConfigurationsReward) {
    auto* flow = Services(1, 1);
    // Set between Services and Initialization, since Start would run straight through both.
    flow->testLevelConfig.ExperienceReward = 37;
    InGameManager::Initialization();
    InGameManager::FakeWin();
    auto result = GameManager::GetLevelResult();
    EXPECT_TRUE(result->IsComplete);
    EXPECT_EQ(result->Rating, 50.0f);
    EXPECT_EQ(result->LevelExperience, 37.0f);
    // Finished once: a second end does nothing.
    InGameManager::FakeWin();
    InGameManager::LeaveMatch();
    EXPECT_EQ(finishes, 1);
}

TEST_F(BattleTest, ASecondStartWhileABattleRunsIsRefused) {
    Start(2, 2);
    auto before = Team(0);
    // The refused start must leave the same personages in place, not merely as many: the vectors
    // compare pointers.
    InGameManager::Initialization();
    EXPECT_EQ(Team(0), before);
    EXPECT_EQ(turns->TurnOrder().size(), 4u);
}

TEST_F(BattleTest, StartGivesPersonagesTheirSideAndFirstActorBeforeTheStartEvent) {
    InGamePersonage* firstAtStart = nullptr;
    // Added before Start so that the event is not missed. It records who is current at that very
    // moment, which shows that the first actor is chosen before the event goes out.
    InGameManager::OnStartLevel().Add(this, [&] { firstAtStart = InGameManager::TurnManager()->CurrentPlayer(); });
    Start(2, 1);
    ASSERT_EQ(Team(0).size(), 2u);
    ASSERT_EQ(Team(1).size(), 1u);
    EXPECT_EQ(Team(0)[0]->Health()->HealthType(), HealthType::Ally);
    EXPECT_EQ(Team(1)[0]->Health()->HealthType(), HealthType::Enemy);
    EXPECT_TRUE(Team(1)[0]->IsAIPlayer);
    EXPECT_NE(Team(0)[0]->UniqueId, Team(0)[1]->UniqueId);
    EXPECT_NE(Team(0)[0]->gameObject()->name(), Team(0)[1]->gameObject()->name());
    EXPECT_NE(firstAtStart, nullptr);
    // -1 stands for both teams together, with team 0 in front. A team that does not exist gives no
    // value instead of an empty list.
    ASSERT_EQ(InGamePersonagesManager::GetPersonages(-1)->size(), 3u);
    EXPECT_EQ(InGamePersonagesManager::GetPersonages(-1)->front(), Team(0)[0]);
    EXPECT_FALSE(InGamePersonagesManager::GetPersonages(7).has_value());
}

TEST_F(BattleTest, OnlyTheOpponentsPersonagesAreQuestTargetsNamedEnemyUnderTheirEntityId) {
    Start(1, 2);
    // Registration is checked after a frame has run, not straight after the battle's start.
    engine::Engine::Frame();
    EXPECT_EQ(Team(0)[0]->GetComponent<QuestTarget>(), nullptr);
    for (auto* enemy : Team(1)) {
        auto* target = enemy->GetComponent<QuestTarget>();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->FirstName, "Enemy");
        EXPECT_TRUE(target->IsRegistered());
        EXPECT_EQ(target->SecondName, std::to_string(SceneObjectIDComponentExtension::GetID(enemy->gameObject())));
    }
}

// The countdown: none below level 4; from level 4 it ends a turn after turnTime, stands
// still while the personage acts, resumes after a walk, stops for good at a throw and
// between turns.
TEST_F(BattleTest, TimerRunsFromLevelFourOnly) {
    LevelsManager::setCurrentLevel(3);
    Services(1, 1);
    turns->turnTime = 3;
    InGameManager::Initialization();
    ASSERT_TRUE(RunUntilTurns(1));
    // Ten seconds are more than three times turnTime, so a running countdown would have started
    // further turns.
    RunUntil([] { return false; }, 10);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(BattleTest, TimerPausesForAWalkAndStopsAtAThrowAndBetweenTurns) {
    LevelsManager::setCurrentLevel(4);
    Services(1, 1);
    turns->turnTime = 4;
    InGameManager::Initialization();
    std::vector<float> updates;
    turns->OnTurnUpdate.Add(this, [&](InGamePersonage*, float left) { updates.push_back(left); });
    ASSERT_TRUE(RunUntilTurns(1));
    // Expiry after turnTime: the next personage acts.
    ASSERT_TRUE(RunUntilTurns(2, 7));
    // One update for each whole second left. The full 4 is not reported, while the final 0 is.
    EXPECT_EQ(updates, (std::vector<float>{3, 2, 1, 0}));

    // A walk pauses the countdown; its end resumes it.
    auto* modes = Actor()->Modes();
    modes->SetMode(PersonageActionModeType::Move);
    modes->OnAction();
    // Cleared after the pause begins, so whatever appears below was counted during the walk. Six
    // seconds exceed turnTime, so a countdown still running would have shown itself and ended the
    // turn.
    updates.clear();
    RunUntil([] { return false; }, 6);
    EXPECT_TRUE(updates.empty());
    modes->OnEndAction();
    EXPECT_FALSE(turns->IsPaused());

    // A throw stops it for the rest of the turn.
    turns->OnDoFinalAction();
    // Again longer than turnTime: no update comes, and the number of started turns stays at 2, so
    // the thrown shell has the turn to itself until EndTurn.
    RunUntil([] { return false; }, 6);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(started.size(), 2u);

    // Between turns nothing counts.
    turns->EndTurn(nullptr);
    RunUntil([&] { return turns->WaitForNextTurn() == false; }, 0.2);
    EXPECT_TRUE(updates.empty());
}

TEST_F(BattleTest, EndTurnFromAnotherOrTwiceIsIgnored) {
    Start(1, 1);
    ASSERT_TRUE(RunUntilTurns(1));
    auto* actor = Actor();
    auto* other = Team(actor->TeamId == 0 ? 1 : 0)[0];
    int ends = 0;
    turns->OnTurnEnd.Add(this, [&](InGamePersonage*) { ++ends; });
    // A personage that is not acting cannot end the turn: no event goes out and the manager does
    // not start waiting.
    turns->EndTurn(other);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(turns->WaitForNextTurn());
    turns->EndTurn(actor);
    // The first call has already put the manager into waiting, so neither the same actor nor null
    // may end the turn again. A second end would skip a personage, which the check on the next
    // actor would show.
    turns->EndTurn(actor);
    turns->EndTurn(nullptr);
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(RunUntilTurns(2));
    EXPECT_EQ(Actor(), other);
}

// Dying while the camera moves to it: that personage's turn never starts.
TEST_F(BattleTest, APersonageDeadBeforeItsTurnStartsIsNotToldItIsItsTurn) {
    Start(2, 2);
    ASSERT_TRUE(RunUntilTurns(1));
    std::vector<InGamePersonage*> order;
    for (auto& p : turns->TurnOrder()) order.push_back(p.get());
    turns->EndTurn(nullptr);
    // Waits for the gap in which the next personage is already current but its turn has not
    // started, so the death falls exactly there.
    ASSERT_TRUE(RunUntil([&] { return turns->CurrPlayer() == order[1] && !turns->WaitForNextTurn(); }, 2));
    ASSERT_EQ(started.size(), 1u);  // the camera is still on its way
    int myTurns = 0;
    order[1]->OnMyTurnAction.Add(this, [&](InGamePersonage*) { ++myTurns; });
    Kill(order[1]);
    // The second turn to start is that of order[2]: the dead personage's turn is not counted in
    // `started`.
    ASSERT_TRUE(RunUntilTurns(2));
    EXPECT_EQ(myTurns, 0);
    EXPECT_EQ(Actor(), order[2]);
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// How long a body flies after the turn ends, in seconds.
class RagdollDelay : public BattleTest, public ::testing::WithParamInterface<float> {
protected:
    // Ends the turn with a body in the air for `flight` seconds (none for 0) and answers
    // the seconds until the next turn starts.
    double EndTurnAndTimeTheNext(float flight) {
        // Stays empty when flight is 0, and the test for a body below then skips the waiting and
        // the landing.
        engine::Ref<MayExplodeRagdoll> body;
        if (flight > 0) {
            auto* go = engine::GameObject::Create("Flung");
            go->transform()->setPosition({30, 0, 0});
            go->AddComponent<engine::BoxCollider>();
            auto* rb = go->AddComponent<engine::Rigidbody>();
            rb->setIsKinematic(true);
            auto* ragdoll = go->AddComponent<MayExplodeRagdoll>();
            ragdoll->rb = rb;
            MakeExplosion({30, -0.5f, 0}, 2, 100)->Explode();
            EXPECT_TRUE(MayExplodeRagdoll::AnyExplodedNow());
            body = ragdoll;
        }
        // Taken before the turn is ended, so a turn that started at once would also be noticed.
        const std::size_t seen = started.size();
        const double ended = engine::Time::time();
        turns->EndTurn(nullptr);
        if (body) {
            // The condition serves as an alarm: it should stay false for the whole flight, and the
            // check after it fails if a turn has started.
            RunUntil([&] { return started.size() > seen; }, flight);
            EXPECT_EQ(started.size(), seen) << "a turn started under a flying body";
            body->StopExplode();  // it lands
        }
        EXPECT_TRUE(RunUntil([&] { return started.size() > seen; }, 10));
        return startedAt - ended;
    }
    double startedAt = 0;
};

TEST_P(RagdollDelay, TheNextTurnWaitsForTheLandingInHalfSecondSteps) {
    const float flight = GetParam();
    Start(1, 1);
    turns->OnTurnStart.Add(this, [this](InGamePersonage*) { startedAt = engine::Time::time(); });
    ASSERT_TRUE(RunUntilTurns(1));
    // Measures the ordinary handover with nothing in the air. Subtracting it from the second time
    // leaves just the extra wait caused by the body.
    const double calm = EndTurnAndTimeTheNext(0);
    const double delayed = EndTurnAndTimeTheNext(flight);
    // The checks come every half second from the turn's end; the first one that finds
    // nothing in the air lets the next turn begin.
    const double steps = std::ceil(flight / TurnManager::RagdollCheckPeriod) - 1;
    // The calm handover already includes the first check, hence the minus one. A flight of 0.2
    // lands before that check and adds nothing. One of 1.2 is still up at 0.5 and 1.0 and found
    // down at 1.5, which adds 1.0 second. One of 2.1 is found down at 2.5 and adds 2.0.
    EXPECT_NEAR(delayed - calm, steps * TurnManager::RagdollCheckPeriod, 0.04) << calm << " " << delayed;
}

// None of the flights ends on a multiple of half a second, so a frame more or less does not change
// which check finds the body down.
INSTANTIATE_TEST_SUITE_P(Flights, RagdollDelay, ::testing::Values(0.2f, 1.2f, 2.1f));

}  // namespace
}  // namespace qel::test
