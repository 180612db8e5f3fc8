#pragma once
// Fits the interface to the phone: the safe area and the screen's aspect ratio. The canvas
// markers only let code find a canvas by its role.
#include "engine/Object.h"

namespace qel {

// Anchors its rectangle to the safe area once, when created.
class CanvasSafeArea : public engine::Component {
public:
    void Awake() override;
    void ApplySafeArea();
};

// Scales its object for tall screens: s = safe height / safe width - 0.715.
class AspectRationScaler : public engine::Component {
public:
    static constexpr float kOffset = 0.715f;
    void Start() override;
    static float ScaleFor(float safeWidth, float safeHeight);
};

class CanvasCamera : public engine::Component {
public:
    void Start() override {}
};
class CanvasOverlay : public engine::Component {};
class GameCanvas : public engine::Component {};
class MainCanvas : public engine::Component {};

}  // namespace qel
