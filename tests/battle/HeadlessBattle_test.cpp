/*
 * Plays battles from the tap to the next scene with no human and no AI. ScriptedDriver listens for
 * turn starts and steers both teams through a walk, then a special or a throw, writing down what
 * it does. HeadlessBattle::Play loads the level, attaches the driver, runs until the battle ends
 * or enough turns have started, waits for the next scene and copies the records into Played. The
 * tests compare those records, so the log's format and the order of random draws matter.
 */
#include "battle/abilities/Abilities.h"
#include "battle/abilities/InGameAbilityData.h"
#include "battle/abilities/PersonageAbilitiesManager.h"
#include "battle/actions/PersonageActionModes.h"
#include "battle/actions/PersonageThrowManager.h"
#include "battle/movement/TrenchMoveComponent.h"
#include "battle/movement/TrenchMoveManager.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/TrenchPoint.h"
#include "combat/health/Health.h"
#include "core/delay/DelayCallManager.h"
#include "LevelBattleSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// A scripted player for both teams: each actor first walks to a random offered point of its
// trench, then, drawing from the battle's generator, uses its special when it is ready or
// throws its base shell at the nearest living enemy with a 45-degree lob. The turn log
// records who acted, where, what every personage had left, each walk and each special.
class ScriptedDriver {
public:
    // Turn lines begin with "team" and the team number, walks and specials with two spaces. Play
    // counts turns and reads the acting team by that prefix, so the two have to change together.
    std::vector<std::string> log;
    int walks = 0, arrivals = 0;
    std::set<int> specialsByTeam;  // the teams that used a special

    // The handlers keep a pointer to this driver, so it has to outlive the turns that call them;
    // Play holds it until the next scene is up.
    void Attach(TurnManager* turns) {
        turns->OnTurnStart.Add(this, [this](InGamePersonage* p) { OnTurnStart(p); });
    }

private:
    void OnTurnStart(InGamePersonage* actor) {
        std::string line = "team" + std::to_string(actor->TeamId) + " " + actor->gameObject()->name() + " at " +
                           PointName(actor) + ":";
        // Passing -1 asks for the personages of both teams. Health is rounded to whole numbers
        // before it goes into the line, and a missing list adds nothing.
        for (auto* p : InGamePersonagesManager::GetPersonages(-1).value_or(std::vector<InGamePersonage*>{}))
            line += " " + std::to_string(static_cast<int>(std::lround(p->Health()->CurrentHealth())));
        log.push_back(line);
        // The actor may be gone when the delay has passed, so the delayed call tests the Ref
        // before it goes on.
        engine::Ref<InGamePersonage> ref(actor);
        DelayCallManager::DelayCall([this, ref] { if (ref) Walk(ref.get()); }, 0.3f);
    }
    void Walk(InGamePersonage* actor) {
        auto* walker = actor->MoveComponent();
        auto offer = TrenchMoveManager::GetAvailablePoints(actor->TrenchObject()->CurrentPoint(), walker->LeftSpeed);
        // With no point in reach of the speed left, the actor skips the walk and acts from where
        // it stands.
        if (!offer || offer->empty()) return Act(actor);
        actor->Modes()->SetMode(PersonageActionModeType::Move);
        // The list size is the exclusive upper bound, which keeps the index valid. The draw comes
        // from the engine's generator, so the same seed picks the same point.
        auto* target = (*offer)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(offer->size())))];
        log.push_back("  walks " + PointName(actor) + " > " + target->gameObject()->name());
        ++walks;
        engine::Ref<InGamePersonage> ref(actor);
        engine::Ref<TrenchPoint> to(target);
        // Registered before OnSelectPoint starts the walk, so that the arrival cannot be missed.
        // The handler removes itself when it runs, or the actor's next walk would also call this
        // one with the old target.
        walker->OnDestinationEvent.Add(this, [this, ref, to] {
            if (!ref || !to) return;
            ref->MoveComponent()->OnDestinationEvent.Remove(this);
            // A walk that stops elsewhere leaves arrivals behind walks, and the tests require the
            // two to be equal.
            if (glm::distance(ref->transform()->position(), to->transform()->position()) < 0.05f) ++arrivals;
            // Back in the throw mode with a shell in hand.
            DelayCallManager::DelayCall([this, ref] { if (ref) Act(ref.get()); }, 0.2f);
        });
        TrenchMoveManager::OnSelectPoint(target);
    }
    void Act(InGamePersonage* actor) {
        auto* special = actor->Abilities()->GetAbilityByIndex(1);
        // The random draw comes last, so it is made only when the special is ready. Reordering
        // these conditions would shift the later draws and change the course of a seeded battle.
        if (!special || special->CurrentCooldown > 0 || engine::Random::value() < 0.5f) return Throw(actor);
        if (special->Type() == AbilityType::ThrowShell) {
            actor->Modes()->SetMode(PersonageActionModeType::ThrowAbility, 1);
        } else {
            const auto targets = PersonageAbilitiesManager::GetTargets(actor, special, 0);
            if (targets.empty()) return Throw(actor);
            actor->Modes()->SetMode(PersonageActionModeType::Ability, 1);
            // The mode is read back because the switch may not have taken effect; the actor then
            // throws its base shell, so the turn is still used.
            if (actor->Modes()->CurrentMode != PersonageActionModeType::Ability) return Throw(actor);
            PersonageAbilitiesManager::UseAbilityOnTarget(actor, special, targets.front());
        }
        log.push_back("  uses " + std::to_string(special->AbilityId));
        specialsByTeam.insert(actor->TeamId);
        // A shell special has so far only selected its mode, so it still needs the throw. The
        // other specials have already been used on their target.
        if (special->Type() == AbilityType::ThrowShell) Throw(actor);
    }
    static std::string PointName(InGamePersonage* p) {
        auto* point = p->TrenchObject() ? p->TrenchObject()->CurrentPoint() : nullptr;
        return point ? point->gameObject()->name() : "none";
    }
    static void Throw(InGamePersonage* actor) {
        InGamePersonage* target = nullptr;
        // Starts above any distance in a level. The strict comparison keeps the first of two
        // equally near enemies, which keeps the choice repeatable.
        float best = 1e9f;
        for (auto* p : InGamePersonagesManager::GetPersonages(-1).value_or(std::vector<InGamePersonage*>{})) {
            if (p->TeamId == actor->TeamId || p->IsDead()) continue;
            float d = glm::distance(p->transform()->position(), actor->transform()->position());
            if (d < best) best = d, target = p;
        }
        if (!target || !actor->ThrowManager()->CurrentShell()) return;
        auto* shell = actor->ThrowManager()->CurrentShell();
        engine::Vector3 from = shell->transform()->position();
        engine::Vector3 to = target->transform()->position();
        // The height difference is dropped, so the lob is worked out as if both ends were on one
        // level.
        engine::Vector3 flat(to.x - from.x, 0, to.z - from.z);
        const float range = glm::length(flat);
        ThrowParameters launch;
        // The flat part is scaled to length 1 and added to an upward vector of length 1; equal
        // parts give the 45 degrees.
        launch.Direction = glm::normalize(flat / range + engine::Vector3(0, 1, 0));
        // At 45 degrees the range is v * v / g, so v is the root of g * range: 10 units need about
        // 9.9. With a mass of 1 the force and the speed are the same number.
        launch.Force = std::sqrt(9.81f * range);  // a 45-degree lob of a 1 kg shell
        actor->ThrowManager()->OnThrow(launch);
    }
};

struct Played {
    std::vector<std::string> log;
    std::string scene, nextScene;
    bool won = false;
    int finishes = 0, walks = 0, arrivals = 0;
    std::set<int> teamsActed, specialsByTeam;
    std::size_t personagesLeft = 0;  // after the next scene loaded
};

class HeadlessBattle : public LevelBattle {
protected:
    // With `turns` above 0 the player leaves the battle once that many turns have started.
    Played Play(std::uint32_t seed, int level, std::size_t turns = 0) {
        Played out;
        out.scene = LoadLevel(seed, level);
        // Kept from before the tap, so that the wait at the end can tell the next scene from this
        // one.
        const int battleScene = LevelSceneHandle();
        GameManager::OnFinishLevel().Add(this, [&out](int) { ++out.finishes; });
        // The driver plays both teams.
        if (auto* ai = engine::Find::ObjectOfType<AIPlayer>()) ai->teamId = kNoTeam;
        GameManager::OnTap();
        EXPECT_TRUE(InGameManager::IsGameNow());
        ScriptedDriver driver;
        driver.Attach(InGameManager::TurnManager());
        auto turnsStarted = [&] {
            return static_cast<std::size_t>(std::count_if(driver.log.begin(), driver.log.end(),
                                                          [](const std::string& l) { return l.rfind("team", 0) == 0; }));
        };
        // With turns at 4 this stops when the fifth turn line appears, so four turns have been
        // played out. With 0 the battle runs to its own end.
        EXPECT_TRUE(RunUntil([&] { return !InGameManager::IsGameNow() || (turns && turnsStarted() > turns); }, 400))
            << out.scene;
        if (InGameManager::IsGameNow()) InGameManager::LeaveMatch();
        out.won = GameManager::GetLevelResult() && GameManager::GetLevelResult()->IsComplete;
        // The battle's scene goes and the next one is set up.
        EXPECT_TRUE(RunUntil(
            [&] {
                // The handle is 0 while no level scene is loaded, and a new scene counts only once
                // the world has been initialised.
                const int now = LevelSceneHandle();
                return now != 0 && now != battleScene && WorldManager::IsInitialization();
            },
            10));
        out.nextScene = LevelSceneName();
        out.personagesLeft = engine::Find::ObjectsOfType<InGamePersonage>(true).size();
        out.log = driver.log;
        out.walks = driver.walks;
        out.arrivals = driver.arrivals;
        out.specialsByTeam = driver.specialsByTeam;
        // The character after "team" is the team number, which works for single-digit teams:
        // "team1 ..." gives 1.
        for (auto& line : driver.log)
            if (line.rfind("team", 0) == 0) out.teamsActed.insert(line[4] - '0');
        return out;
    }
};

// Four turns of the same seed, walks, throws and specials, then the player leaves.
TEST_F(HeadlessBattle, TheSameSeedPlaysTheSameTurns) {
    auto first = Play(11, 4, 4);
    ASSERT_GT(first.log.size(), 4u);
    EXPECT_EQ(first.finishes, 1);
    EXPECT_EQ(first.teamsActed, (std::set<int>{0, 1}));
    EXPECT_EQ(first.arrivals, first.walks);
    // The second run follows in the same process, so state carried over from the first battle
    // would show up as a different log.
    auto again = Play(11, 4, 4);
    EXPECT_EQ(again.log, first.log);
    EXPECT_EQ(again.nextScene, first.nextScene);
}

struct BattleRow {
    int level;
    const char* scene;
};

class HeadlessSceneBattle : public HeadlessBattle, public ::testing::WithParamInterface<BattleRow> {};

TEST_P(HeadlessSceneBattle, BothTeamsWalkThrowAndUseSpecialsFromTheTapToTheNextScene) {
    // No turn limit here: the battle has to finish by itself, within the time Play allows it.
    auto played = Play(21, GetParam().level);
    ASSERT_EQ(played.scene, GetParam().scene);
    EXPECT_EQ(played.finishes, 1);
    EXPECT_EQ(played.teamsActed, (std::set<int>{0, 1}));
    EXPECT_GT(played.walks, 0);
    EXPECT_EQ(played.arrivals, played.walks);
    EXPECT_FALSE(played.specialsByTeam.empty());
    EXPECT_FALSE(played.nextScene.empty());
    // The battle went with its scene.
    EXPECT_EQ(played.personagesLeft, 0u);
}

// The scene name becomes part of the test name, so it may hold only letters, digits and
// underscores and has to be unique among the rows.
INSTANTIATE_TEST_SUITE_P(Scenes, HeadlessSceneBattle,
                         // A whole battle costs seconds of wall time: walking, placement and the
                         // graph are checked in every scene.
                         ::testing::Values(BattleRow{2, "VokTutor2"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace qel::test
