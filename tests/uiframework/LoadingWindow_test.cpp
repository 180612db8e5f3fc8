/*
 * Follows the loading window from launch to close: the bar fills slowly over 20 s, and a close
 * request replaces that with a quick fill to 100 before the window leaves the stack. The fixture
 * builds the window with its bar and texts and counts the end-of-loading notices. WindowManager
 * opens the window on initialisation; in the launch test WorldManager then triggers the close,
 * while the other tests let the fill run out or close the window directly.
 */
#include "core/flow/GameManager.h"
#include "core/levels/LevelsManager.h"
#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/loading/LoadingWindow.h"
#include "ui/windows/WindowManager.h"
#include "uiframework/UiFrameworkSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace qel::test {
namespace {

class LoadingWindowTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        engine::BuildScope scope;
        auto* go = HiddenPanel("Loading");
        window = go->AddComponent<LoadingWindow>();
        window->defaultBackSprite = "Default";
        window->tutorialBackSprite = "Tutorial";
        window->loadImage = engine::CreateUIObject("Back", go->transform())->AddComponent<engine::Image>();
        window->tutorialText = engine::CreateUIObject("Tutorial", go->transform())->AddComponent<engine::Text>();
        window->barText = engine::CreateUIObject("BarText", go->transform())->AddComponent<engine::Text>();
        window->versionText = engine::CreateUIObject("Version", go->transform())->AddComponent<engine::Text>();
        auto* slider = engine::CreateUIObject("Bar", go->transform())->AddComponent<engine::Slider>();
        // The bar counts in percent, so its value can be compared with 100 directly.
        slider->setMaxValue(100);
        window->bar = slider;
        GameManager::OnEndLoadingGameAction().Add(this, [this] { ++endOfLoading; });
    }
    float Bar() const { return window->bar->value(); }
    LoadingWindow* window = nullptr;
    int endOfLoading = 0;
};

TEST(LoadingBarText, RoundsHalvesToEven) {
    const struct {
        float value;
        // A half goes to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Rounding halves up
        // would turn the first into 13%.
        const char* text;
    } rows[] = {{0, "0%"}, {12.5f, "12%"}, {13.5f, "14%"}, {12.4f, "12%"}, {99.6f, "100%"}, {100, "100%"}};
    for (const auto& r : rows) EXPECT_EQ(LoadingWindow::BarText(r.value), r.text) << r.value;
}

TEST_F(LoadingWindowTest, TutorialPictureBelowLevelSix) {
    const struct {
        int level;
        const char* sprite;
        bool tutorialText;
    } rows[] = {{1, "Tutorial", true}, {5, "Tutorial", true}, {6, "Default", false}, {20, "Default", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.level);
        LevelsManager::setCurrentLevel(r.level);
        // The window is opened again for each row without a close between, so the picture has to
        // be chosen anew at every opening.
        window->OpenWindow();
        EXPECT_EQ(window->loadImage->sprite, r.sprite);
        EXPECT_EQ(window->tutorialText->enabled(), r.tutorialText);
    }
}

TEST_F(LoadingWindowTest, LaunchTimelineClosesAtThreeAndAHalfSeconds) {
    WindowManager::Initialization();
    ASSERT_EQ(WindowManager::GetCurrentWindow(), window);
    EXPECT_EQ(window->barText->text, "0%");
    // rfind with position 0 matches only at the start, so this is a prefix check that leaves the
    // number itself open.
    EXPECT_EQ(window->versionText->text.rfind("Version ", 0), 0u);

    std::vector<double> afterLoading;
    WorldManager::OnAfterLoadingWindowInitialization().Add(
        this, [&] { afterLoading.push_back(engine::Time::time()); });
    {
        engine::LogCapture quiet;
        engine::GameObject::Create("World")->AddComponent<WorldManager>();
    }
    Seconds(2.4);  // the 20 s fill is under way
    const float before = Bar();
    // Loose bounds: an even 20 s fill would stand at 12 after 2.4 s, and the curve is not fixed
    // here.
    EXPECT_GT(before, 0.0f);
    EXPECT_LT(before, 50.0f);
    Seconds(1.0);  // 3.4 s: the closing fill nearly done, the window still open
    EXPECT_GT(Bar(), 95.0f);
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::LoadingWindow));
    EXPECT_TRUE(afterLoading.empty());
    Seconds(0.15);  // 3.55 s: full, closed, fading out
    EXPECT_FLOAT_EQ(Bar(), 100.0f);
    EXPECT_EQ(window->barText->text, "100%");
    EXPECT_FALSE(WindowManager::IsSomeWindowOpen());
    // Exactly one notice, and it arrives when the window closes, while the panel is still fading.
    ASSERT_EQ(afterLoading.size(), 1u);
    EXPECT_NEAR(afterLoading[0], 3.5, 0.05);
    EXPECT_GT(window->showableComponent()->CanvasGroup()->alpha, 0.0f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(window->showableComponent()->CanvasGroup()->alpha, 0.0f);
    // The 20 s fill was cut short, so loading never reported its end.
    Seconds(20);
    EXPECT_EQ(endOfLoading, 0);
}

TEST_F(LoadingWindowTest, AFullFillReportsTheEndAndStaysOpen) {
    WindowManager::Initialization();
    // Nothing here asks the window to close, so the slow fill reaches its end. That alone reports
    // the end of loading; it does not close the window.
    Seconds(20.1);
    EXPECT_EQ(endOfLoading, 1);
    EXPECT_EQ(window->barText->text, "100%");
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::LoadingWindow));
    EXPECT_EQ(WindowManager::GetCurrentWindow(), window);
}

TEST_F(LoadingWindowTest, ClosingMidFillRunsFromWhereTheBarIs) {
    WindowManager::Initialization();
    Seconds(3);
    const float from = Bar();
    window->CloseWindowData();
    Seconds(0.02);
    // One short step after the request the bar must not have fallen back: the closing fill starts
    // from the current value, not from zero.
    EXPECT_GE(Bar(), from);
    EXPECT_LT(Bar(), 100.0f);
    Seconds(1.1);
    EXPECT_FALSE(WindowManager::IsSomeWindowOpen());
    EXPECT_EQ(endOfLoading, 0);
}

}  // namespace
}  // namespace qel::test
