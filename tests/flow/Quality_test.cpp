/*
 * Checks how frame rates are sampled and summed up, how a graphics preset is loaded, applied,
 * cycled and saved, and how the start-up test turns a measurement into one figure. Sampling and
 * the start-up test both stand still during a pause, so the tests advance the engine's virtual
 * time and pause it on purpose. Presets are checked through their effects on resolution, shadows,
 * smoothing and target frame rate, as well as by their type.
 */
#include "core/analytics/MyAnalytics.h"
#include "app/start/GameStart.h"
#include "core/pause/PauseManager.h"
#include "core/quality/FPSDisplay.h"
#include "core/quality/FPSTest.h"
#include "core/quality/GraphicsSettings.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/render/Renderers.h"
#include "engine/platform/Screen.h"
#include "flow/FlowTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace qel::test {
namespace {

// Samples in the order taken, with the two low marks and the mean expected from them.
struct FpsCase {
    std::vector<int> samples;
    int perc1, perc5, avg;
};

TEST_F(Flow, GetFPSGivesTheLowMarksAndTheRoundedUpMean) {
    // Without samples the two calls answer differently: GetFPS gives 0 and the current average
    // gives -1.
    EXPECT_EQ(FPSDisplay::GetFPS().avg, 0);  // no measurement yet
    EXPECT_EQ(FPSDisplay::GetCurrentAverageFPS(), -1);
    // Marks that lack enough samples are 0: three samples give neither, four give the first, seven
    // give both. In the unsorted first row, 30 and 60 are the third and sixth lowest. The mean
    // rounds up, so 61 / 3 = 20.33 becomes 21.
    const std::vector<FpsCase> cases = {
        {{70, 10, 60, 20, 50, 30, 40}, 30, 60, 40},
        {{10, 20, 31}, 0, 0, 21},
        {{10, 20, 30, 40}, 30, 0, 25},
        {{}, 0, 0, 0},
    };
    for (auto& c : cases) {
        FPSDisplay::SetSamplesForTest(c.samples);
        auto f = FPSDisplay::GetFPS();
        EXPECT_EQ(f.perc1, c.perc1);
        EXPECT_EQ(f.perc5, c.perc5);
        EXPECT_EQ(f.avg, c.avg);
        EXPECT_EQ(FPSDisplay::GetFPS().avg, c.avg);  // the samples stay
    }
    EXPECT_EQ(FPSDisplay::GetCurrentAverageFPS(), -1);
}

TEST_F(Flow, SamplerTakesNoSamplesWhilePaused) {
    FPSDisplay::StartWriteFPS();
    PauseManager::Pause("Default");
    engine::Engine::RunSeconds(3);
    EXPECT_TRUE(FPSDisplay::samples()->empty());
    PauseManager::Unpause("Default");
    // Samples fall at about 0.25 and 0.75 seconds after the pause; the next would come at about
    // 1.25, just past this run.
    engine::Engine::RunSeconds(1.2);
    EXPECT_EQ(FPSDisplay::samples()->size(), 2u);  // about two a second, the first after a quarter second
    EXPECT_GT(FPSDisplay::LastFPS(), 0);
    // Called for its side effect: asking for the figures ends the measurement. Otherwise the two
    // seconds that follow would add about four samples.
    FPSDisplay::GetFPS();
    engine::Engine::RunSeconds(2);
    EXPECT_EQ(FPSDisplay::samples()->size(), 2u);  // the measurement has ended
}

TEST_F(Flow, StoredPresetIsAppliedAndTheButtonCyclesThePresets) {
    engine::Screen::SetSize(540, 960);
    GraphicsSettingSave stored;
    stored.GraphicsSettingType = GraphicsSettingType::Medium;
    // Stored before anything asks for the current preset, so the first question below finds it.
    SaveLoadDataManager::Save(GraphicsSettingSave::SaveKey, stored);

    EXPECT_EQ(GraphicsSettings::CurrentGraphicsSettingType(), GraphicsSettingType::Medium);
    // Medium sets the width to 720 and keeps the screen's shape: 960 * 720 / 540 = 1280.
    EXPECT_EQ(RenderQuality::resolution().width, 720);
    EXPECT_EQ(RenderQuality::resolution().height, 1280);
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 0);
    EXPECT_EQ(engine::QualitySettings::shadowDistance(), 40);
    EXPECT_EQ(engine::QualitySettings::targetFrameRate(), 60);

    int changes = 0;
    GraphicsSettings::OnGraphicsSettingChange().Add(this, [&] { ++changes; });
    const std::vector<GraphicsSettingType> cycle = {GraphicsSettingType::High, GraphicsSettingType::Low,
                                                    GraphicsSettingType::Medium};
    for (auto expected : cycle) {
        // Asking for the next preset changes nothing yet. The change comes with the call below,
        // which also raises the event, hence three changes for three rounds.
        auto next = GraphicsSettings::GetNextSetting();
        EXPECT_EQ(next, expected);
        GraphicsSettings::ChangeGraphicsSettings(next);
    }
    EXPECT_EQ(changes, 3);
    GraphicsSettings::ChangeGraphicsSettings(GraphicsSettingType::Low);
    EXPECT_EQ(engine::QualitySettings::targetFrameRate(), 30);
    EXPECT_EQ(engine::QualitySettings::shadowDistance(), 0);
    GraphicsSettings::Save();
    // The preset is saved by name, not by number, so renaming a value would break existing saves.
    EXPECT_EQ(SaveLoadDataManager::Load(GraphicsSettingSave::SaveKey), "{\"GraphicsSettingType\":\"Low\"}");
}

TEST_F(Flow, AFreshGameDefaultsToHigh) {
    EXPECT_EQ(GraphicsSettings::CurrentGraphicsSettingType(), GraphicsSettingType::High);
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 2);
    EXPECT_EQ(RenderQuality::resolution().width, 1080);
}

TEST_F(Flow, StartupTestMeasuresForFourSecondsOfGameTime) {
    auto* go = BuildFpsTest();
    auto* test = go->GetComponent<FPSTest>();
    // A handle of its own, because the test object goes away after measuring and the last check
    // must still be able to ask whether the container exists.
    auto container = test->container;
    std::optional<int> measured;
    FPSTest::CheckFPS([&](int fps) { measured = fps; });
    EXPECT_TRUE(container->activeSelf());
    EXPECT_TRUE(test->camera->enabled());

    // A pause holds the test.
    PauseManager::Pause("Default");
    // Ten paused seconds must not count as game time. If they did, the loop below would end at
    // once and the measurement would already be over.
    engine::Engine::RunSeconds(10);
    PauseManager::Unpause("Default");
    while (engine::Time::time() < 3.95) engine::Engine::Frame();
    // Checking at 3.95 and again at 4.05 seconds pins the answer to the four-second mark.
    EXPECT_FALSE(measured);
    while (engine::Time::time() < 4.05) engine::Engine::Frame();
    ASSERT_TRUE(measured);
    EXPECT_GT(*measured, 0);
    EXPECT_EQ(FPSTest::PerformanceInfo().StartTestFPS, *measured);
    engine::Engine::Frame();
    EXPECT_FALSE(container);

    std::vector<std::string> ids;
    for (auto& e : MyAnalytics::SentEvents()) ids.push_back(e.id);
    // The measurement is reported before the install. The colon at the end of "app_install:" comes
    // from a parameter with an empty text; without parameters there would be no colon.
    EXPECT_EQ(ids, (std::vector<std::string>{"test_fps:" + std::to_string(*measured), "app_install:"}));
}

TEST_F(Flow, StartupTestWithoutItsObjectAnswersThirtyAtOnce) {
    std::optional<int> measured;
    // No frame runs between this call and the check, so the callback must have been called inside
    // CheckFPS.
    FPSTest::CheckFPS([&](int fps) { measured = fps; });
    EXPECT_EQ(measured, 30);
}

}  // namespace
}  // namespace qel::test
