/*
 * Fits interface objects to the screen once at start-up, by anchoring to the safe area or by
 * scaling.
 */
#include "ui/widgets/CanvasFitting.h"

#include "engine/ui/UI.h"

namespace qel {

void CanvasSafeArea::Awake() { ApplySafeArea(); }

void CanvasSafeArea::ApplySafeArea() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0) return;
    const engine::Rect safe = engine::Screen::safeArea();
    // Anchors are fractions of the screen: a safe area with y 120 and height 2160 on a 2400 high
    // screen gives 0.05 to 0.95.
    engine::RectOf(this)->setAnchors({safe.x / w, safe.y / h},
                                     {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}

float AspectRationScaler::ScaleFor(float safeWidth, float safeHeight) {
    // Avoids dividing by zero; 1000 by 2000 gives 2 - 0.715 = 1.285.
    if (safeWidth <= 0) return 1;
    return safeHeight / safeWidth - kOffset;
}

void AspectRationScaler::Start() {
    const engine::Rect safe = engine::Screen::safeArea();
    const float s = ScaleFor(safe.width, safe.height);
    transform()->setLocalScale({s, s, 1});
}

}  // namespace qel
