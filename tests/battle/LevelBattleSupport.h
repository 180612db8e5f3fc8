#pragma once
// Battles in the real level scenes: the headless start-up on a chosen level, then the tap
// that starts the battle in that level's scene.
#include "battle/ai/AIPlayer.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonagesManager.h"
#include "battle/turns/TurnManager.h"
#include "core/flow/GameManager.h"
#include "core/levels/LevelsManager.h"
#include "core/world/WorldManager.h"
#include "engine/Random.h"
#include "flow/FlowTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qel::test {

class LevelBattle : public Flow {
protected:
    static constexpr int kNoTeam = 7;

    // A fresh game on `level`, its scene loaded; answers the scene's name.
    std::string LoadLevel(std::uint32_t seed, int level) {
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
        // The scene's fixed sides, not a set-up from the player's progress.
        if (auto* flow = engine::Find::ObjectOfType<InGameManager>()) flow->useTestConfig = true;
        return LevelSceneName();
    }
    // LoadLevel, the tap, and frames until the first turn has started. These battles are
    // scripted by the test for both teams: the scene's AI plays a team nobody is on.
    InGamePersonage* StartBattle(std::uint32_t seed, int level) {
        LoadLevel(seed, level);
        if (auto* ai = engine::Find::ObjectOfType<AIPlayer>()) ai->teamId = kNoTeam;
        GameManager::OnTap();
        EXPECT_TRUE(InGameManager::IsGameNow());
        auto* turns = InGameManager::TurnManager();
        if (!turns) return nullptr;
        turns->OnTurnStart.Add(this, [this](InGamePersonage* p) { started.push_back(p); });
        EXPECT_TRUE(RunUntil([this] { return !started.empty(); }, 5));
        return started.empty() ? nullptr : started.back();
    }
    static int LevelSceneHandle() {
        auto scenes = engine::SceneManager::LoadedScenes();
        return scenes.size() > 1 ? scenes[1].handle : 0;
    }
    static std::vector<InGamePersonage*> All() {
        return InGamePersonagesManager::GetPersonages(-1).value_or(std::vector<InGamePersonage*>{});
    }

    std::vector<InGamePersonage*> started;
};

}  // namespace qel::test
