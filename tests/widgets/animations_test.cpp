/*
 * Drives the fade, staggered list, delayed panel, safe area, glow, counter and pump widgets
 * through simulated engine time and checks their state at chosen moments. A typical test builds
 * its widget under the fixture's canvas, starts it, lets Run advance the frames, then reads alpha,
 * scale, text or callback records. The waits are picked to land inside or past a phase of the
 * animation, so changing a duration in a widget can mean retuning them here. FadeAction and
 * PauseManager are reached through static calls, so the fade tests also check that the queue and
 * the pause are released at the end.
 */
#include "core/pause/PauseManager.h"
#include "engine/Log.h"
#include "ui/widgets/CanvasFitting.h"
#include "ui/widgets/FadeAction.h"
#include "ui/widgets/TweenAnimations.h"
#include "widgets/WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qel::FadeAction;

// Adds nothing to WidgetsTest except a suite name. GoogleTest builds a new fixture for each test,
// so the canvas and the screen size are set up again every time.
class AnimationsTest : public qel::test::WidgetsTest {};

// ---------------------------------------------------------------- FadeAction

TEST_F(AnimationsTest, FadeRunsQueuedCallbacksInOrderDespiteAFailure) {
    auto* go = engine::CreateUIObject("Fade", canvas());
    auto* image = go->AddComponent<engine::Image>();
    go->AddComponent<FadeAction>()->fadeImage = image;
    // Must exist before the fade runs, because the failure is logged during Run and looked up here
    // afterwards.
    engine::LogCapture log;

    std::vector<std::string> calls;
    // The first callback throws on purpose: the second can only be recorded if the queue survives
    // the exception. This call passes true, and the pause is on at once, before a frame has run.
    FadeAction::Fade(
        [&] {
            calls.push_back("first");
            throw std::runtime_error("broken reward");
        },
        true);
    EXPECT_TRUE(qel::PauseManager::isPause());
    FadeAction::Fade([&] { calls.push_back("second"); }, false);
    FadeAction::Fade({}, false);  // an empty entry is skipped
    // The empty entry still counts as pending; it is only passed over when the queue is drained.
    EXPECT_EQ(FadeAction::pendingActions(), 3u);

    // At 0.15 s the image is partly opaque and nothing has been called, which shows that callbacks
    // wait for the screen to be covered.
    Run(0.15);
    EXPECT_TRUE(calls.empty());
    EXPECT_GT(image->color.a, 0.2f);
    EXPECT_LT(image->color.a, 0.8f);

    // By 0.35 s the queue has drained and the pause is off, although the image has yet to fade
    // back out.
    Run(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(log.Contains("broken reward"));
    EXPECT_FALSE(FadeAction::isFadeNow());
    EXPECT_EQ(FadeAction::pendingActions(), 0u);
    EXPECT_FALSE(qel::PauseManager::isPause()) << "the pause is released";

    Run(0.3);
    EXPECT_FLOAT_EQ(image->color.a, 0) << "faded back out once";
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AnimationsTest, FadeWithoutAScreenStillRunsItsCallback) {
    int calls = 0;
    // No FadeAction component exists here, so the callback runs inside the call itself. No frame
    // passes before the checks, and the pause requested by true must not stay behind.
    FadeAction::Fade([&] { ++calls; }, true);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(FadeAction::isFadeNow());
    EXPECT_FALSE(qel::PauseManager::isPause());
}

// ---------------------------------------------------------------- ShowOneByOneAnim

TEST_F(AnimationsTest, OneByOnePopsContainersOneDelayApart) {
    auto* anim = engine::CreateUIObject("List", canvas())->AddComponent<qel::ShowOneByOneAnim>();
    std::vector<qel::ShowOneByOneItem*> items;
    // Starting from -1 makes an item whose OnShow never fires fail the lower bound below.
    std::vector<double> shownAt(3, -1);
    for (int i = 0; i < 3; ++i) {
        auto* item = engine::CreateUIObject("Item" + std::to_string(i), canvas())->AddComponent<qel::ShowOneByOneItem>();
        item->OnShow.Add(nullptr, [&shownAt, i] { shownAt[static_cast<std::size_t>(i)] = engine::Time::unscaledTime(); });
        items.push_back(item);
    }
    anim->FillItems(items);
    // The items hide themselves by the end of this frame, before Show is called.
    engine::Engine::Frame();
    for (auto* item : items) EXPECT_EQ(item->transform()->localScale().x, 0) << "hidden before the first frame";

    const double start = engine::Time::unscaledTime();
    anim->Show();
    // The first item starts after 0.1 s and the second after 0.2 s, so at 0.15 s only the first
    // has begun to grow.
    Run(0.15);
    EXPECT_GT(items[0]->transform()->localScale().x, 0);
    EXPECT_EQ(items[1]->transform()->localScale().x, 0);
    EXPECT_EQ(items[2]->transform()->localScale().x, 0);

    Run(1.0);
    const double frame = 1.0 / 60;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each item waits one more 0.1 s delay than the one before, then takes 0.45 s to pop:
        // 0.55, 0.65 and 0.75 s. Time moves in whole frames, so the event may come up to two
        // frames late but not early.
        const double expected = 0.1 * (i + 1) + 0.45;
        EXPECT_GE(shownAt[static_cast<std::size_t>(i)] - start, expected - 1e-6);
        EXPECT_LE(shownAt[static_cast<std::size_t>(i)] - start, expected + 2 * frame);
        EXPECT_NEAR(items[static_cast<std::size_t>(i)]->transform()->localScale().x, 1, 1e-5);
    }
}

TEST_F(AnimationsTest, OneByOneStaggerRunsWhilePaused) {
    auto* anim = engine::CreateUIObject("List", canvas())->AddComponent<qel::ShowOneByOneAnim>();
    auto* item = engine::CreateUIObject("Item", canvas())->AddComponent<qel::ShowOneByOneItem>();
    int shown = 0;
    item->OnShow.Add(nullptr, [&] { ++shown; });
    anim->FillItem(item);
    engine::Engine::Frame();
    // Paused before Show, so both the 0.1 s delay and the 0.45 s pop have to run on unscaled time
    // to finish within the 0.7 s below.
    qel::PauseManager::Pause("Default");
    anim->Show();
    Run(0.7);
    EXPECT_EQ(shown, 1);
}

// ---------------------------------------------------------------- DelayShow

TEST_F(AnimationsTest, DelayShowHiddenBeforeItsInputReturnsLetsTapsThrough) {
    std::vector<std::string> clicks;
    auto* under = Box("Under", {0, 0, 540, 960});
    under->AddComponent<engine::Button>()->onClick.Add(nullptr, [&] { clicks.push_back("under"); });
    // Covers the same area as Under and is created after it, so it would take the tap if it still
    // blocked raycasts.
    auto* panelGo = Box("Panel", {0, 0, 540, 960});
    auto* panel = panelGo->AddComponent<qel::DelayShow>();
    panel->delayTime = 2;
    EXPECT_FALSE(panel->canvasGroup()->blocksRaycasts);
    EXPECT_EQ(panel->canvasGroup()->alpha, 0);

    panel->Show();
    Run(0.3);
    panel->Hide();
    // Input is back by 0.8 s when a panel stays shown, as the next test checks. Waiting until 1.3
    // s gives a step left over from Show the time to switch blocking on again.
    Run(1.0);
    EXPECT_FALSE(panel->canvasGroup()->blocksRaycasts) << "the hidden panel stays out of the way";
    Tap({270, 480});
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));
}

TEST_F(AnimationsTest, DelayShowTakesInputBackBeforeItHasFadedIn) {
    auto* panel = Box("Panel", {0, 0, 540, 960})->AddComponent<qel::DelayShow>();
    panel->delayTime = 2;
    panel->Show();
    // 0.8 s lies past the return of input but well short of the 2 s delay, so the panel blocks
    // taps while still fully transparent.
    Run(0.8);
    EXPECT_TRUE(panel->canvasGroup()->blocksRaycasts);
    EXPECT_EQ(panel->canvasGroup()->alpha, 0) << "still waiting for its delay";
    Run(2.5);
    EXPECT_FLOAT_EQ(panel->canvasGroup()->alpha, 1);
}

// ---------------------------------------------------------------- canvas fitting

struct SafeAreaCase {
    // The screen size and safe area are inputs in pixels, the safe area given as x, y, width,
    // height. The anchors and scale are the expected results.
    int screenW, screenH;
    engine::Rect safe;
    engine::Vector2 anchorMin, anchorMax;
    float scale;
};

TEST_F(AnimationsTest, SafeAreaAnchorsAndAspectScale) {
    const SafeAreaCase cases[] = {
        {1080, 2400, {0, 24, 1080, 2340}, {0, 0.01f}, {1, 0.985f}, 2340.0f / 1080 - 0.715f},
        {1200, 2400, {60, 24, 1080, 2340}, {0.05f, 0.01f}, {0.95f, 0.985f}, 2340.0f / 1080 - 0.715f},
        {1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}, 1920.0f / 1080 - 0.715f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenW);
        // The screen is set before the widgets are created, so they see this case's values. For
        // the first case the anchors are 24 / 2400 = 0.01 and (24 + 2340) / 2400 = 0.985. The
        // scale uses the safe area's height over width, 2340 / 1080 - 0.715, not the screen's.
        engine::Screen::SetSize(c.screenW, c.screenH);
        engine::Screen::SetSafeArea(c.safe);
        auto* area = engine::CreateUIObject("Safe", canvas())->AddComponent<qel::CanvasSafeArea>();
        auto* scaler = engine::CreateUIObject("Scaled", canvas())->AddComponent<qel::AspectRationScaler>();
        engine::Engine::Frame();

        auto* rect = engine::RectOf(area);
        EXPECT_NEAR(rect->anchorMin().x, c.anchorMin.x, 1e-6);
        EXPECT_NEAR(rect->anchorMin().y, c.anchorMin.y, 1e-6);
        EXPECT_NEAR(rect->anchorMax().x, c.anchorMax.x, 1e-6);
        EXPECT_NEAR(rect->anchorMax().y, c.anchorMax.y, 1e-6);
        const auto s = scaler->transform()->localScale();
        EXPECT_NEAR(s.x, c.scale, 1e-5);
        EXPECT_NEAR(s.y, c.scale, 1e-5);
        EXPECT_EQ(s.z, 1);
    }
    EXPECT_NEAR(qel::AspectRationScaler::ScaleFor(1080, 2340), 1.452f, 5e-4);
}

// ---------------------------------------------------------------- glow and counters

TEST_F(AnimationsTest, PlayAndStopGlowEndsHiddenAfterTwentyLoops) {
    auto* go = engine::CreateUIObject("Glow", canvas());
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    auto* glow = go->AddComponent<qel::PlayGlowItemComponent>();
    glow->canvasGroup = group;
    glow->PlayAndStopGlowAnim();
    // The glow must still be running at 3 s and be over by 6.2 s, with the group back at the alpha
    // it started from.
    Run(3.0);
    EXPECT_TRUE(engine::Tweens::IsTweening(group));
    Run(3.2);
    EXPECT_FALSE(engine::Tweens::IsTweening(group));
    EXPECT_NEAR(group->alpha, 0, 1e-5);
}

TEST_F(AnimationsTest, CountIncreaseWritesEveryStepAndEndsOnTheTarget) {
    auto* go = engine::CreateUIObject("Count", canvas());
    auto* text = go->AddComponent<engine::Text>();
    auto* anim = go->AddComponent<qel::CountIncreaseTextAnim>();
    engine::Engine::Frame();
    anim->PlayAnim(10, 250, 1);
    // Halfway through the one second count the text must already hold a number strictly between
    // the two ends.
    Run(0.5);
    const int mid = std::stoi(text->text);
    EXPECT_GT(mid, 10);
    EXPECT_LT(mid, 250);
    Run(0.6);
    EXPECT_EQ(text->text, "250");
}

TEST_F(AnimationsTest, PumpBouncesAndResetsToTheStartScale) {
    auto* go = engine::CreateUIObject("Pump", canvas());
    // A start scale other than 1 catches a pump that returns to full size instead of to the scale
    // the object had.
    go->transform()->setLocalScale({0.8f, 0.8f, 0.8f});
    auto* pump = go->AddComponent<qel::PlayTransformPumpAnim>();
    pump->PlayPumpAnim();
    Run(0.3);
    EXPECT_GT(go->transform()->localScale().x, 1.1f);
    Run(0.3);
    EXPECT_NEAR(go->transform()->localScale().x, 0.8f, 1e-5);

    pump->PlayPumpAnim();
    Run(0.1);
    // Interrupts the second pump 0.1 s in, while the scale is away from its start.
    pump->ResetItem();
    Run(0.5);
    EXPECT_NEAR(go->transform()->localScale().x, 0.8f, 1e-6);
}

}  // namespace
