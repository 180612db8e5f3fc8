/*
 * Scales pointer positions to drawable pixels and flips y to grow upward: with a 960 point high
 * window on a 1920 pixel drawable, y 100 becomes 1920 - 200 = 1720.
 */
#include "engine/platform/PointerMapping.h"

#include <algorithm>

namespace engine::platform {

Vector2 WindowToScreen(const WindowMetrics& m, Vector2 p) {
    float sx = m.windowSize.x > 0 ? m.drawableSize.x / m.windowSize.x : 1.0f;
    float sy = m.windowSize.y > 0 ? m.drawableSize.y / m.windowSize.y : 1.0f;
    return Vector2(p.x * sx, m.drawableSize.y - p.y * sy);
}

Vector2 TouchToScreen(const WindowMetrics& m, Vector2 n) {
    n = glm::clamp(n, Vector2(0), Vector2(1));
    return Vector2(n.x * m.drawableSize.x, (1.0f - n.y) * m.drawableSize.y);
}

}  // namespace engine::platform
