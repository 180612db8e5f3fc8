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

#include <cmath>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// A scripted player for both teams: each actor first walks to a random offered point of its
// trench, then throws at the nearest living enemy with a 45-degree lob. The turn log records
// who acted, where, what every personage had left and each walk.
class ScriptedDriver {
public:
    std::vector<std::string> log;
    int walks = 0, arrivals = 0;

    void Attach(TurnManager* turns) {
        turns->OnTurnStart.Add(this, [this](InGamePersonage* p) { OnTurnStart(p); });
    }

private:
    void OnTurnStart(InGamePersonage* actor) {
        std::string line = "team" + std::to_string(actor->TeamId) + " " + actor->gameObject()->name() + " at " +
                           PointName(actor) + ":";
        for (auto* p : InGamePersonagesManager::GetPersonages(-1).value_or(std::vector<InGamePersonage*>{}))
            line += " " + std::to_string(static_cast<int>(std::lround(p->Health()->CurrentHealth())));
        log.push_back(line);
        engine::Ref<InGamePersonage> ref(actor);
        DelayCallManager::DelayCall([this, ref] { if (ref) Walk(ref.get()); }, 0.3f);
    }
    void Walk(InGamePersonage* actor) {
        auto* walker = actor->MoveComponent();
        auto offer = TrenchMoveManager::GetAvailablePoints(actor->TrenchObject()->CurrentPoint(), walker->LeftSpeed);
        if (!offer || offer->empty()) return Throw(actor);
        actor->Modes()->SetMode(PersonageActionModeType::Move);
        auto* target = (*offer)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(offer->size())))];
        log.push_back("  walks " + PointName(actor) + " > " + target->gameObject()->name());
        ++walks;
        engine::Ref<InGamePersonage> ref(actor);
        engine::Ref<TrenchPoint> to(target);
        walker->OnDestinationEvent.Add(this, [this, ref, to] {
            if (!ref || !to) return;
            ref->MoveComponent()->OnDestinationEvent.Remove(this);
            if (glm::distance(ref->transform()->position(), to->transform()->position()) < 0.05f) ++arrivals;
            // Back in the throw mode with a shell in hand.
            DelayCallManager::DelayCall([ref] { if (ref) Throw(ref.get()); }, 0.2f);
        });
        TrenchMoveManager::OnSelectPoint(target);
    }
    static std::string PointName(InGamePersonage* p) {
        auto* point = p->TrenchObject() ? p->TrenchObject()->CurrentPoint() : nullptr;
        return point ? point->gameObject()->name() : "none";
    }
    static void Throw(InGamePersonage* actor) {
        InGamePersonage* target = nullptr;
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
        engine::Vector3 flat(to.x - from.x, 0, to.z - from.z);
        const float range = glm::length(flat);
        ThrowParameters launch;
        launch.Direction = glm::normalize(flat / range + engine::Vector3(0, 1, 0));
        launch.Force = std::sqrt(9.81f * range);  // a 45-degree lob of a 1 kg shell
        actor->ThrowManager()->OnThrow(launch);
    }
};

struct Played {
    std::vector<std::string> log;
    std::string scene, nextScene;
    bool won = false;
    int finishes = 0, walks = 0, arrivals = 0;
    std::size_t personagesLeft = 0;  // after the next scene loaded
};

class HeadlessBattle : public LevelBattle {
protected:
    Played Play(std::uint32_t seed, int level) {
        Played out;
        out.scene = LoadLevel(seed, level);
        const int battleScene = LevelSceneHandle();
        GameManager::OnFinishLevel().Add(this, [&out](int) { ++out.finishes; });
        // The driver plays both teams.
        if (auto* ai = engine::Find::ObjectOfType<AIPlayer>()) ai->teamId = kNoTeam;
        GameManager::OnTap();
        EXPECT_TRUE(InGameManager::IsGameNow());
        ScriptedDriver driver;
        driver.Attach(InGameManager::TurnManager());
        EXPECT_TRUE(RunUntil([] { return !InGameManager::IsGameNow(); }, 400)) << out.scene;
        out.won = GameManager::GetLevelResult() && GameManager::GetLevelResult()->IsComplete;
        // The battle's scene goes and the next one is set up.
        EXPECT_TRUE(RunUntil(
            [&] {
                const int now = LevelSceneHandle();
                return now != 0 && now != battleScene && WorldManager::IsInitialization();
            },
            10));
        out.nextScene = LevelSceneName();
        out.personagesLeft = engine::Find::ObjectsOfType<InGamePersonage>(true).size();
        out.log = driver.log;
        out.walks = driver.walks;
        out.arrivals = driver.arrivals;
        return out;
    }
};

TEST_F(HeadlessBattle, BothTeamsWalkAndThrowUntilOneIsGoneAndTheNextSceneLoadsTheSameForOneSeed) {
    auto first = Play(11, 1);
    ASSERT_GT(first.log.size(), 2u);
    EXPECT_EQ(first.finishes, 1);
    // Both teams acted, and every walk reached its point.
    bool team0 = false, team1 = false;
    for (auto& line : first.log) {
        team0 = team0 || line.rfind("team0", 0) == 0;
        team1 = team1 || line.rfind("team1", 0) == 0;
    }
    EXPECT_TRUE(team0 && team1);
    EXPECT_GT(first.walks, 0);
    EXPECT_EQ(first.arrivals, first.walks);
    EXPECT_EQ(first.nextScene, first.won ? "VokTutor2" : "VokTutor1");
    // The battle went with its scene.
    EXPECT_EQ(first.personagesLeft, 0u);

    auto again = Play(11, 1);
    EXPECT_EQ(again.log, first.log);
    EXPECT_EQ(again.won, first.won);
}

}  // namespace
}  // namespace qel::test
