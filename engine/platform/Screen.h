#pragma once
// The screen as the platform reports it: pixel size, safe area (pixels, origin at the
// bottom left) and density. Tests set it the same way. Defaults: 540 x 960, the safe
// area is the whole screen, 96 dpi.
#include "engine/Rect.h"

#include <cstdint>

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    static float dpi();

    // A new size resets the safe area to the whole screen; set the safe area after it.
    static void SetSize(int width, int height);
    // Clamped to the screen.
    static void SetSafeArea(const Rect& area);
    static void SetDpi(float dpi);

    // Changes with the size or the safe area, so the UI knows to lay out again.
    static std::uint64_t version();
};

}  // namespace engine
