#pragma once
// The screen as the platform reports it: pixel size, safe area (pixels, origin at the
// bottom left) and density. Tests set it the same way. Defaults: 540 x 960, the safe
// area is the whole screen, 96 dpi.
#include "engine/ui/Rect.h"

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
};

}  // namespace engine
