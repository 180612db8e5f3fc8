#include "battle/flow/InGameManager.h"
#include "core/analytics/MyAnalytics.h"
#include "core/app/ApplicationLoader.h"
#include "core/app/FixGameRun.h"
#include "app/start/GameStart.h"
#include "core/flow/GameManager.h"
#include "core/levels/LevelsManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "flow/FlowTestSupport.h"
#include "progression/windows/VictoryDefeatWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qel::test {
namespace {

bool Sent(const std::string& prefix) {
    auto& sent = MyAnalytics::SentEvents();
    return std::any_of(sent.begin(), sent.end(), [&](auto& e) { return e.id.rfind(prefix, 0) == 0; });
}

TEST_F(Flow, StartupRunsTheFrameRateTestThenLoadsTheFirstLevelAndItsWorld) {
    StartGame();
    EXPECT_TRUE(ApplicationLoader::IsFirstLaunch());
    EXPECT_FALSE(engine::Log::Enabled());
    EXPECT_EQ(engine::Find::ObjectsOfType<ApplicationLoader>().size(), 1u);

    // Nothing but the base scene while the 4-second test runs.
    while (engine::Time::time() < 3.9) engine::Engine::Frame();
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    ASSERT_TRUE(RunUntil([] { return LevelSceneName() == "VokTutor1"; }, 0.5));
    EXPECT_TRUE(Sent("test_fps:"));
    EXPECT_TRUE(Has("QelSave.json"));  // the level load saved
    EXPECT_FALSE(WorldManager::IsInitialization());

    ASSERT_TRUE(RunUntil([] { return WorldManager::IsInitialization(); }, 1.2));
    // The level scene's direct-start helper found the application object and went.
    EXPECT_EQ(engine::Find::ObjectsOfType<FixGameRun>(true).size(), 0u);
    EXPECT_FALSE(FixGameRun::IsFIxGameRun());
    EXPECT_EQ(engine::Find::ObjectsOfType<ApplicationLoader>().size(), 1u);

    // One battle on top of the running start-up.
    GameManager::OnTap();
    EXPECT_TRUE(GameManager::IsGameStarted());
    EXPECT_TRUE(Sent("start_level:0:VokTutor1"));
    InGameManager::FakeWin();
    EXPECT_TRUE(Sent("finish_level:0:True:False:VokTutor1"));
    EXPECT_EQ(VictoryDefeatWindow::openCount(), 1);
    EXPECT_EQ(LevelsManager::CurrentLevel(), 1);
    ASSERT_TRUE(RunUntil([] { return !WorldManager::IsInitialization(); }, 0.5));
    ASSERT_TRUE(RunUntil([] { return WorldManager::IsInitialization(); }, 1.5));
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);

    // A later run keeps the progress, and finds a whole save file: no fallback to a backup.
    Restart();
    StartGame();
    EXPECT_FALSE(ApplicationLoader::IsFirstLaunch());
    EXPECT_EQ(LevelsManager::CurrentLevel(), 1);
    EXPECT_FALSE(Sent("SaveError"));
}

TEST_F(Flow, ALevelStartedDirectlyBringsItsOwnServices) {
    RegisterGameScenes();
    engine::SceneManager::LoadBaseScene("VokTutor2");
    EXPECT_TRUE(FixGameRun::IsFIxGameRun());
    EXPECT_EQ(engine::Find::ObjectsOfType<ApplicationLoader>().size(), 1u);
    // No frame-rate test and no second level scene: the started scene is the level.
    ASSERT_TRUE(RunUntil([] { return WorldManager::IsInitialization(); }, 1.5));
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_FALSE(Sent("test_fps:"));
}

}  // namespace
}  // namespace qel::test
