/*
 * Follows a level from the choice of its scene to the stored result and the scene that comes next.
 * The scene and restore tests call the level and save services directly, without starting the
 * game. The Battles tests run the real start-up, then play battles by tapping, moving a fake wall
 * clock and winning or leaving. The current level links these parts: it selects the scene, a win
 * raises it, and after a restart it decides whether a saved result still counts.
 */
#include "battle/flow/InGameManager.h"
#include "core/app/ApplicationInfo.h"
#include "core/flow/GameManager.h"
#include "core/flow/UnixTime.h"
#include "core/levels/LevelLoader.h"
#include "core/levels/LevelsManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "flow/FlowTestSupport.h"
#include "progression/windows/VictoryDefeatWindow.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// A level and the exact set of scenes that may be drawn for it.
struct SceneCase {
    int level;
    std::set<std::string> scenes;
};

class LevelScenes : public Flow, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(LevelScenes, PicksAmongTheRowsOpenAtTheLevel) {
    const auto c = GetParam();
    LevelsManager::SetLevel(c.level);
    // Seeded before the first draw, so the run is repeatable and the second half can start from
    // the same state.
    engine::Random::InitState(1234);
    std::set<std::string> seen;
    std::vector<std::string> first;
    for (int i = 0; i < 200; ++i) {
        auto name = LevelsManager::GetLevelSceneName();
        seen.insert(name);
        // Twenty draws are enough to compare sequences; the 200 are there so that a scene open at
        // the level is very unlikely to be missed.
        if (i < 20) first.push_back(name);
    }
    // Equality of the sets checks both directions: no scene outside the row's set turns up, and no
    // scene in it is left undrawn.
    EXPECT_EQ(seen, c.scenes);

    // The same seed draws the same scenes.
    engine::Random::InitState(1234);
    // Every comparison makes a new draw, so nothing else may draw between the seeding and this
    // loop.
    for (auto& name : first) EXPECT_EQ(LevelsManager::GetLevelSceneName(), name);
}

// Higher levels do not simply add scenes: level 10 mixes two, level 12 has just "Vok", level 15
// mixes three, and level 18 is back to one. Level 99999 shows that very large levels still find a
// scene.
INSTANTIATE_TEST_SUITE_P(
    Flow, LevelScenes,
    ::testing::Values(SceneCase{0, {"VokTutor1"}}, SceneCase{1, {"VokTutor1"}}, SceneCase{2, {"VokTutor2"}},
                      SceneCase{3, {"VokTutor2"}}, SceneCase{4, {"VokTutor3"}}, SceneCase{5, {"VokTutor4"}},
                      SceneCase{6, {"VokTutor4"}}, SceneCase{7, {"VokLevel2"}}, SceneCase{8, {"VokLevel2"}},
                      SceneCase{9, {"VokSmall"}}, SceneCase{10, {"VokLevel2", "VokSmall"}},
                      SceneCase{12, {"Vok"}}, SceneCase{15, {"VokLevel2", "VokSmall", "Vok"}},
                      SceneCase{18, {"VokLevel3"}}, SceneCase{40, {"VokLevel2", "VokSmall", "Vok", "VokLevel3"}},
                      SceneCase{99999, {"VokLevel3"}}));

// The level stored inside the result and the level stored as current are set apart, because
// comparing them is what tells a win from a loss.
struct RestoreCase {
    const char* name;
    int savedLevel;
    int currentLevel;
    const char* version;
    bool restored;
};

class LevelResultRestore : public Flow, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(LevelResultRestore, OnlyAWonBattleOfThisVersionComesBack) {
    const auto c = GetParam();
    LevelResult saved;
    saved.Version = c.version;
    saved.Level = c.savedLevel;
    // Set in all the cases, even "lost", so the flag cannot be what decides. A win moves the
    // current level one past the result's level: 3 against 4 is restored, 4 against 4 is not.
    saved.IsComplete = true;
    saved.LevelTime = 42;
    SaveLoadDataManager::Save(LevelResult::SaveKey, saved);
    SaveLoadDataManager::Save<int>(LevelsManager::kCurrentLevelKey, c.currentLevel);
    SaveLoadDataManager::Save("QuestManagerSave", std::string("{}"));
    // The entries have to reach the disk here, since Restart resets the engine and leaves just the
    // data folder to load from.
    SaveLoadDataManager::SaveAll(true);

    Restart();
    GameManager::LoadSave();
    auto result = GameManager::GetLevelResult();
    ASSERT_EQ(result != nullptr, c.restored) << c.name;
    if (result) {
        EXPECT_EQ(result->LevelTime, 42);
    }
}

// In the last row the level after 2147483647 does not fit an int. The result must be dropped
// there, not matched by a wrapped number.
INSTANTIATE_TEST_SUITE_P(Flow, LevelResultRestore,
                         ::testing::Values(RestoreCase{"won", 3, 4, ApplicationInfo::kDefaultVersion, true},
                                           RestoreCase{"lost", 4, 4, ApplicationInfo::kDefaultVersion, false},
                                           RestoreCase{"other version", 3, 4, "0.0.9", false},
                                           RestoreCase{"level at the top of int", 2147483647, 0,
                                                       ApplicationInfo::kDefaultVersion, false}));

TEST_F(Flow, UnreadableSavedResultIsIgnored) {
    // The text is cut off before its closing brace and has a word where a number belongs. Loading
    // must end without a result instead of failing.
    SaveLoadDataManager::Save(LevelResult::SaveKey, std::string("{\"Level\":\"oops\""));
    GameManager::LoadSave();
    EXPECT_EQ(GameManager::GetLevelResult(), nullptr);
    // A fresh game stores the missing result as "null".
    GameManager::Save();
    EXPECT_EQ(SaveLoadDataManager::Load(LevelResult::SaveKey), "null");
}

// Battles on the real scenes, with the clock under the test's control.
class Battles : public Flow {
protected:
    // Unix seconds as the game sees them. The clock source reads this field at each call, so
    // adding to it moves the game's time at once.
    double wall = 1.7e9;
    void SetUp() override {
        Flow::SetUp();
        // Installed before the game starts, so start-up already runs on the test's clock.
        engine::Clock::SetUnixSecondsSource([this] { return wall; });
        GameStartOptions options;
        // Without the frame-rate test the first level scene can arrive within the one second
        // allowed below.
        options.withFpsTest = false;
        StartGame(options);
        ASSERT_TRUE(RunUntil([] { return LevelSceneName() == "VokTutor1"; }, 1.0));
    }
    // A battle whose scene's fixed configuration rewards 12.7 experience, won or left.
    LevelResult Play(double seconds, bool won) {
        // The configuration has to exist before the tap that starts the battle, and is destroyed
        // after it so that the next battle makes its own.
        auto* config = engine::GameObject::Create("InGameManager")->AddComponent<InGameManager>();
        config->testLevelConfig.ExperienceReward = 12.7f;
        GameManager::OnTap();
        // Moves the wall clock without running frames, so the battle lasts exactly the given
        // seconds.
        wall += seconds;
        if (won)
            InGameManager::FakeWin();
        else
            InGameManager::LeaveMatch();
        engine::Destroy(config->gameObject());
        // Returned as a copy, so a later battle cannot change what the caller holds.
        return *GameManager::GetLevelResult();
    }
};

TEST_F(Battles, FinishLevelBuildsTheResultAfterTheFinishEvent) {
    std::vector<std::shared_ptr<LevelResult>> seenAtFinish;
    // Records the result as it stands while the finish event runs. The first battle sees none and
    // the second sees the first battle's, which shows that the new result is put in place after
    // the handlers.
    GameManager::OnFinishLevel().Add(this, [&](int) { seenAtFinish.push_back(GameManager::GetLevelResult()); });

    // Fractions are cut, not rounded: 59.9 seconds become 59, and 12.7 experience becomes 12.
    auto first = Play(59.9, true);
    EXPECT_EQ(first.Level, 0);
    EXPECT_EQ(first.LevelTime, 59);
    EXPECT_EQ(first.LevelNameIndex, "1");
    EXPECT_EQ(first.LevelName, "HarrowfenTest2");
    EXPECT_EQ(first.Version, ApplicationInfo::version());
    EXPECT_TRUE(first.IsComplete);
    EXPECT_EQ(first.Rating, 50);
    EXPECT_EQ(LevelsManager::CurrentLevel(), 1);
    EXPECT_EQ(VictoryDefeatWindow::lastOpened().experience, 12);
    EXPECT_TRUE(VictoryDefeatWindow::lastOpened().isVictory);

    // Leaving gives no experience and keeps the current level at 1.
    auto second = Play(10, false);
    EXPECT_FALSE(second.IsComplete);
    EXPECT_TRUE(second.IsLeaveMatch);
    EXPECT_EQ(second.LevelExperience, 0);
    EXPECT_EQ(second.LevelNameIndex, "2");
    EXPECT_EQ(LevelsManager::CurrentLevel(), 1);

    ASSERT_EQ(seenAtFinish.size(), 2u);
    EXPECT_EQ(seenAtFinish[0], nullptr);
    ASSERT_NE(seenAtFinish[1], nullptr);
    EXPECT_EQ(seenAtFinish[1]->Level, 0);
    EXPECT_TRUE(seenAtFinish[1]->IsComplete);
}

TEST_F(Battles, AClockSetFarAheadDuringABattleGivesTheLongestLevelTime) {
    // 1.0e12 seconds do not fit an int, so the level time stops at the largest int instead of
    // overflowing.
    EXPECT_EQ(Play(1.0e12, false).LevelTime, 2147483647);
}

TEST_F(Battles, WinsSwapTheLevelSceneAfterSaving) {
    int unloads = 0;
    LevelLoader::OnBeforeUnloadScene().Add(this, [&] { ++unloads; });
    auto levelScene = [] { return engine::SceneManager::LoadedScenes().back(); };
    // Levels 0 and 1 both use "VokTutor1", so the name cannot show that the scene was swapped. The
    // scene handle can.
    auto before = levelScene();
    Play(5, true);
    // Read before this test runs another frame, so the new level is already saved while the scene
    // swap is still to come.
    EXPECT_EQ(SaveLoadDataManager::Load<int>(LevelsManager::kCurrentLevelKey), 1);

    // Level 1 plays the first tutorial scene again, as a new scene.
    ASSERT_TRUE(RunUntil([&] { return engine::SceneManager::sceneCount() == 2 && !(levelScene() == before); }, 1.0));
    EXPECT_EQ(LevelSceneName(), "VokTutor1");
    Play(5, true);
    ASSERT_TRUE(RunUntil([] { return LevelSceneName() == "VokTutor2"; }, 1.0));
    // One unload per win, and the scene count stays at two: the base scene and one level scene.
    EXPECT_EQ(unloads, 2);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
}

}  // namespace
}  // namespace qel::test
