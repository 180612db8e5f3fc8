#include "battle/actions/PersonageThrowManager.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonagesManager.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchManager.h"
#include "battle/trenches/TrenchPoint.h"
#include "battle/turns/TurnManager.h"
#include "combat/health/Health.h"
#include "core/delay/DelayCallManager.h"
#include "core/flow/GameManager.h"
#include "core/levels/LevelsManager.h"
#include "core/world/WorldManager.h"
#include "engine/Random.h"
#include "flow/FlowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// A scripted player for both teams: each actor throws at the nearest living enemy with a
// 45-degree lob, and the turn log records who acted and what every personage had left.
class ScriptedDriver {
public:
    std::vector<std::string> log;

    void Attach(TurnManager* turns) {
        turns->OnTurnStart.Add(this, [this](InGamePersonage* p) { OnTurnStart(p); });
    }

private:
    void OnTurnStart(InGamePersonage* actor) {
        std::string line = "team" + std::to_string(actor->TeamId) + " " + actor->gameObject()->name() + " at " +
                           PointName(actor) + ":";
        const auto all = InGamePersonagesManager::GetPersonages(-1).value_or(std::vector<InGamePersonage*>{});
        for (auto* p : all)
            line += " " + std::to_string(static_cast<int>(std::lround(p->Health()->CurrentHealth())));
        log.push_back(line);
        engine::Ref<InGamePersonage> ref(actor);
        DelayCallManager::DelayCall([ref] { if (ref) Throw(ref.get()); }, 0.3f);
    }
    static std::string PointName(InGamePersonage* p) {
        auto* point = p->TrenchObject() ? p->TrenchObject()->CurrentPoint() : nullptr;
        return point ? point->gameObject()->name() : "none";
    }
    static void Throw(InGamePersonage* actor) {
        InGamePersonage* target = nullptr;
        float best = 1e9f;
        const auto all = InGamePersonagesManager::GetPersonages(-1).value_or(std::vector<InGamePersonage*>{});
        for (auto* p : all) {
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
    std::string nextScene;
    bool won = false;
    int finishes = 0;
};

class HeadlessBattle : public Flow {
protected:
    Played Play(std::uint32_t seed, int level) {
        Played out;
        engine::Engine::ResetAll();
        engine::Storage::SetDataDir(dataDir());
        engine::SceneManager::sceneLoaded().Clear();
        engine::SceneManager::sceneUnloaded().Clear();
        engine::Random::InitState(seed);
        LevelsManager::setCurrentLevel(level);
        GameStartOptions options;
        options.withFpsTest = false;
        StartGame(options);
        EXPECT_TRUE(RunUntil([] { return WorldManager::IsInitialization(); }, 5));
        const std::string scene = LevelSceneName();
        GameManager::OnFinishLevel().Add(this, [&out](int) { ++out.finishes; });
        GameManager::OnTap();
        EXPECT_TRUE(InGameManager::IsGameNow());
        ScriptedDriver driver;
        driver.Attach(InGameManager::TurnManager());
        EXPECT_TRUE(RunUntil([] { return !InGameManager::IsGameNow(); }, 400)) << scene;
        out.won = GameManager::GetLevelResult() && GameManager::GetLevelResult()->IsComplete;
        EXPECT_TRUE(RunUntil([] { return WorldManager::IsInitialization(); }, 5));
        out.nextScene = LevelSceneName();
        out.log = driver.log;
        return out;
    }
};

TEST_F(HeadlessBattle, BothTeamsThrowUntilOneIsGoneAndTheNextSceneLoadsTheSameForOneSeed) {
    auto first = Play(11, 1);
    ASSERT_GT(first.log.size(), 2u);
    EXPECT_EQ(first.finishes, 1);
    // Both teams acted.
    bool team0 = false, team1 = false;
    for (auto& line : first.log) {
        team0 = team0 || line.rfind("team0", 0) == 0;
        team1 = team1 || line.rfind("team1", 0) == 0;
    }
    EXPECT_TRUE(team0 && team1);
    EXPECT_EQ(first.nextScene, first.won ? "VokTutor2" : "VokTutor1");

    auto again = Play(11, 1);
    EXPECT_EQ(again.log, first.log);
    EXPECT_EQ(again.won, first.won);
}

}  // namespace
}  // namespace qel::test
