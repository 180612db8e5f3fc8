#pragma once
// The desktop front end: one SDL2 window with an OpenGL 3.3 core context, the event
// pump (input, focus, pause, quit) and the per-frame drawing of the scene and the UI.
// Without a display nothing of SDL video or GL is touched and the game runs headless.
#include "engine/platform/PointerMapping.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Platform {
public:
    // Opens the window and hooks the frame loop. False (and headless) when there is no
    // display or the window or GL context cannot be made. `realClock` makes frames follow
    // the wall clock, capped at QualitySettings::targetFrameRate(); without it every frame
    // is one virtual slice (screenshot runs).
    static bool Open(int width = 540, int height = 960, const std::string& title = "Qel", bool realClock = true);
    static bool isOpen();
    // Unhooks, destroys the context and the window, shuts SDL video down.
    static void Close();

    // Whether a display server is reachable by the environment (DISPLAY or WAYLAND_DISPLAY).
    static bool DisplayAvailable();

    // Draws the current state once more and writes it as PNG; false without a window or
    // when the file cannot be written.
    static bool SaveScreenshot(const std::string& path);
    // RGBA pixels, top row first.
    static bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

    static platform::WindowMetrics metrics();

    // While set, the window's keys, mouse, wheel and touches are dropped before they reach
    // the game (a battle the AI plays for both sides); closing the window still works.
    static void SetUserInputBlocked(bool blocked);
    static bool UserInputBlocked();
};

}  // namespace engine
