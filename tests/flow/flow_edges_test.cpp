#include "battle/flow/InGameManager.h"
#include "core/app/FixGameRun.h"
#include "app/start/GameStart.h"
#include "core/flow/GameManager.h"
#include "core/levels/LevelsManager.h"
#include "core/world/WorldManager.h"
#include "flow/FlowTestSupport.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// A level started directly is the base scene and cannot go; the levels played after it must
// still replace each other instead of piling up on top of it.
TEST_F(Flow, DirectlyStartedLevelKeepsOneLevelSceneOnTopAfterEachBattle) {
    RegisterGameScenes();
    engine::SceneManager::LoadBaseScene("VokTutor2");
    ASSERT_TRUE(FixGameRun::IsFIxGameRun());
    ASSERT_TRUE(RunUntil([] { return WorldManager::IsInitialization(); }, 1.5));

    for (int battle = 0; battle < 3; ++battle) {
        GameManager::OnTap();
        InGameManager::FakeWin();
        ASSERT_TRUE(RunUntil([] { return !WorldManager::IsInitialization(); }, 1.0)) << battle;
        ASSERT_TRUE(RunUntil([] { return WorldManager::IsInitialization(); }, 1.5)) << battle;
        EXPECT_EQ(engine::SceneManager::sceneCount(), 2) << battle;
        EXPECT_EQ(engine::Find::ObjectsOfType<WorldManager>().size(), 2u) << battle;
    }
    EXPECT_EQ(LevelsManager::CurrentLevel(), 3);
}

// A save may hold any level; its name index must not overflow.
TEST_F(Flow, LevelNameIndexOfTheHighestLevelIsItsSuccessor) {
    LevelsManager::SetLevel(2147483647);
    EXPECT_EQ(LevelsManager::GetLevelNameIndex(), "2147483648");
}

}  // namespace
}  // namespace qel::test
