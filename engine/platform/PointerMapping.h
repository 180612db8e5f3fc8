#pragma once
// Window coordinates (SDL's, in points, origin top left) to screen pixels (origin bottom
// left). On HiDPI displays the drawable has more pixels than the window has points.
#include "engine/Object.h"

namespace engine::platform {

struct WindowMetrics {
    Vector2 windowSize{540, 960};    // points
    Vector2 drawableSize{540, 960};  // pixels
};

Vector2 WindowToScreen(const WindowMetrics& m, Vector2 windowPoint);
// Touches come normalised over the window (0..1, origin top left).
Vector2 TouchToScreen(const WindowMetrics& m, Vector2 normalised);

}  // namespace engine::platform
