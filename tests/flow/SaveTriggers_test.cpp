/*
 * Covers what makes the game write, keep or wipe its save files. The version tests write a save,
 * restart on the same folder and let CheckSave decide whether it stays. The others start the game
 * and trigger saves by leaving the application or by letting the autosave period pass. The
 * presence of the backup file tells the triggers apart: a leave save writes the main file alone,
 * while an autosave writes both.
 */
#include "core/app/ApplicationLoader.h"
#include "core/pause/PauseManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "flow/FlowTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace qel::test {
namespace {

constexpr const char* kMain = "QelSave.json";
constexpr const char* kBackup = "QelSaveBackup.json";

// An empty `stored` stands for a save without a version entry.
struct VersionCase {
    std::optional<int> stored;
    bool wiped;
};

class SaveVersion : public Flow, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(SaveVersion, WipesEveryOtherVersionWithBothFiles) {
    const auto c = GetParam();
    if (c.stored) SaveLoadDataManager::Save<int>("SaveVersion", *c.stored);
    SaveLoadDataManager::Save("QuestManagerSave", std::string("{}"));
    SaveLoadDataManager::Save("Marker", std::string("kept"));
    engine::Prefs::SetInt("SomePref", 7);
    engine::Prefs::Save();
    // Puts both files on disk, so a wipe has both to remove.
    SaveLoadDataManager::SaveAll(false);
    ASSERT_TRUE(Has(kMain));
    ASSERT_TRUE(Has(kBackup));

    Restart();
    ApplicationLoader::CheckSave();

    // A wiped save counts as a first launch. The marker, the preference and both files must share
    // one fate, so no old data is left beside a new game.
    EXPECT_EQ(ApplicationLoader::IsFirstLaunch(), c.wiped);
    EXPECT_EQ(SaveLoadDataManager::Load("Marker").empty(), c.wiped);
    EXPECT_EQ(engine::Prefs::HasKey("SomePref"), !c.wiped);
    EXPECT_EQ(Has(kMain), !c.wiped);
    EXPECT_EQ(Has(kBackup), !c.wiped);
    // Holds after a wipe too, although no save file exists then: the new version is so far only in
    // memory.
    EXPECT_EQ(SaveLoadDataManager::Load<int>("SaveVersion"), 2);
}

// Version 3 is wiped as well, so the stored number must equal 2; a newer save is not accepted.
INSTANTIATE_TEST_SUITE_P(Flow, SaveVersion,
                         ::testing::Values(VersionCase{std::nullopt, true}, VersionCase{1, true},
                                           VersionCase{2, false}, VersionCase{3, true}));

// The real start-up without the frame-rate test, up to the first world initialisation.
class Started : public Flow {
protected:
    void SetUp() override {
        Flow::SetUp();
        GameStartOptions options;
        options.withFpsTest = false;
        StartGame(options);
        ASSERT_TRUE(RunUntil([] { return !LevelSceneName().empty(); }, 2.0));
    }
};

TEST_F(Started, PauseThenFocusLossWithinASecondSavesOnce) {
    double now = 1000;
    // The source reads `now` at each call, so the steps below decide how much time lies between
    // two leaves.
    engine::Clock::SetMonotonicSource([&] { return now; });
    int saves = 0;
    ApplicationLoader::SaveEvent().Add(this, [&] { ++saves; });

    engine::Engine::SetApplicationPause(true);
    now += 0.6;
    // At 1000.6, only 0.6 seconds after the save made by the pause, so this leave is skipped.
    engine::Engine::SetApplicationFocus(false);
    EXPECT_EQ(saves, 1);

    // Resuming does nothing; a leave more than a second after the last save saves again.
    engine::Engine::SetApplicationPause(false);
    engine::Engine::SetApplicationFocus(true);
    // Now 1001.1: half a second after the skipped leave but 1.1 after the last save. That it saves
    // shows that a skipped leave does not restart the wait.
    now += 0.5;
    engine::Engine::SetApplicationPause(true);
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(Has(kBackup));  // leave saves write the main file only
}

TEST_F(Started, AutosaveRunsOneHandlerPerFrameThenWritesBothFiles) {
    ASSERT_TRUE(RunUntil([] { return WorldManager::IsInitialization(); }, 3.0));
    engine::LogCapture log;
    // The frame number at which each of the three handlers ran, in order.
    std::vector<std::int64_t> frames;
    ApplicationLoader::SaveEvent().Add(this, [&] { frames.push_back(engine::Time::frameCount()); });
    ApplicationLoader::SaveEvent().Add(&frames, [&] {
        // Noted before the throw, so the failing handler still counts. Its error must be logged
        // without keeping the next handler from running.
        frames.push_back(engine::Time::frameCount());
        throw std::runtime_error("record broke");
    });
    int tag = 0;
    ApplicationLoader::SaveEvent().Add(&tag, [&] { frames.push_back(engine::Time::frameCount()); });
    // The backup must be missing at this point, or its later appearance would prove nothing about
    // the autosave.
    ASSERT_FALSE(Has(kBackup));

    // Held by a pause for far longer than the autosave period.
    PauseManager::Pause("Default");
    // Long frames keep the 400 seconds down to about 1200 frames.
    engine::Time::SetFrameDuration(1.0 / 3.0);
    engine::Engine::RunSeconds(400);
    EXPECT_TRUE(frames.empty());
    PauseManager::Unpause("Default");

    // The condition is checked between frames and one handler runs per frame, so the loop stops
    // right after the second, while the autosave is still unfinished.
    ASSERT_TRUE(RunUntil([&] { return frames.size() == 2; }, 400));
    EXPECT_FALSE(Has(kBackup));  // the last handler has not run yet
    engine::Engine::Frame();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_EQ(frames[2], frames[1] + 1);
    EXPECT_TRUE(Has(kBackup));
    EXPECT_TRUE(log.Contains("SaveErrorrecord broke"));
}

}  // namespace
}  // namespace qel::test
