/*
 * Feeds input by hand and checks what the game sees of it, with frames advanced through
 * Engine::Frame. Held keys and touch counts answer at once, while down and up edges wait for the
 * next frame and last for that frame alone. The later tests cover the mapping from window or touch
 * coordinates to screen pixels, whose origin is bottom left, and opening the platform without a
 * display.
 */
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PointerMapping.h"
#include "engine/Log.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {
using namespace engine;

using InputHeadless = qel::test::Fresh;

TEST_F(InputHeadless, KeyEdgesLastOneFrameWhileHeldStays) {
    Input::PressKey(KeyCode::F5);
    EXPECT_TRUE(Input::GetKey(KeyCode::F5));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F5));  // edges show in the next frame
    Engine::Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F5));
    Input::PressKey(KeyCode::F5);  // a repeat is not a new press
    Engine::Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F5));
    EXPECT_TRUE(Input::GetKey(KeyCode::F5));
    Input::ReleaseKey(KeyCode::F5);
    Engine::Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F5));
    EXPECT_FALSE(Input::GetKey(KeyCode::F5));
    Engine::Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::F5));
}

TEST_F(InputHeadless, QuickClickBetweenFramesShowsDownAndUpTogether) {
    Input::SetMousePosition(Vector2(10, 20));
    Input::PressMouseButton(0);
    // Press and release both fall between two frames, so the held state is already false when the
    // frame starts; both edges must be remembered or the click would be lost.
    Input::ReleaseMouseButton(0);
    Engine::Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    EXPECT_FALSE(Input::GetMouseButton(7));  // out of range is simply not pressed
}

TEST_F(InputHeadless, ReleaseAllLetsNothingStickAfterFocusLoss) {
    Input::PressKey(KeyCode::LeftShift);
    Input::PressMouseButton(1);
    // No frame has run since the presses, yet the release still gives up edges in the next one, so
    // code that waits for a release is not left hanging.
    Input::ReleaseAll();
    Engine::Frame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(InputHeadless, TouchCountFollowsTheFeedAndFocusLossDropsIt) {
    EXPECT_EQ(Input::touchCount(), 0);
    Input::SetTouchCount(4);
    EXPECT_EQ(Input::touchCount(), 4);
    Input::SetTouchCount(-2);  // a confused feed never reads as touches
    EXPECT_EQ(Input::touchCount(), 0);
    Input::SetTouchCount(3);
    Input::ReleaseAll();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputHeadless, CursorIsShownUntilHiddenAndAResetShowsItAgain) {
    EXPECT_TRUE(Input::cursorVisible());
    Input::SetCursorVisible(false);
    EXPECT_FALSE(Input::cursorVisible());
    Engine::ResetAll();
    EXPECT_TRUE(Input::cursorVisible());
}

TEST(PointerMapping, WindowPointsBecomeBottomLeftScreenPixels) {
    struct Case {
        platform::WindowMetrics m;
        Vector2 window, screen;
    };
    const Case cases[] = {
        {{{540, 960}, {540, 960}}, {0, 0}, {0, 960}},
        {{{540, 960}, {540, 960}}, {540, 960}, {540, 0}},
        {{{540, 960}, {1080, 1920}}, {100, 200}, {200, 1520}},  // HiDPI: two pixels per point
        {{{400, 300}, {600, 450}}, {200, 150}, {300, 225}},
    };
    // In the HiDPI case (100, 200) is scaled by 1080 / 540 = 2 to (200, 400), then y is flipped
    // against the pixel height: 1920 - 400 = 1520.
    for (auto& c : cases) EXPECT_EQ(platform::WindowToScreen(c.m, c.window), c.screen);
    platform::WindowMetrics hidpi{{540, 960}, {1080, 1920}};
    // Touch positions are fractions of the window: 0.25 of 1080 is 270, and 0.25 of 1920 is 480
    // from the top, so 1440 from the bottom.
    EXPECT_EQ(platform::TouchToScreen(hidpi, Vector2(0.25f, 0.25f)), Vector2(270, 1440));
}

TEST(PlatformHeadless, OpenWithoutDisplayStaysHeadlessAndSaysSo) {
    // Copies the value, since the pointer from getenv may not survive the unsetenv below. The
    // optional keeps an unset variable apart from one set to empty.
    auto saved = [](const char* n) -> std::optional<std::string> {
        const char* v = std::getenv(n);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto display = saved("DISPLAY"), wayland = saved("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    {
        LogCapture log;
        EXPECT_FALSE(Platform::Open());
        EXPECT_FALSE(Platform::isOpen());
        EXPECT_TRUE(log.Contains("No display"));
        EXPECT_FALSE(Platform::SaveScreenshot("/tmp/never.png"));
    }
    // The environment belongs to the whole process, so later tests need it back. EXPECT checks
    // carry on after a failure, so this is reached even then; a variable that was unset stays
    // unset.
    if (display) setenv("DISPLAY", display->c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
}

}  // namespace
