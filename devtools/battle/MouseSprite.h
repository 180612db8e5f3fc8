#pragma once
// A cursor picture for screen recordings: follows the pointer, hides the system cursor,
// toggles its picture on right click and squashes while the left button is held. It takes
// over the cursor, so it is placed only on demand.
#include "engine/Object.h"

namespace engine {
class Canvas;
class RectTransform;
}

namespace qel::devtools {

class MouseSprite : public engine::Component {
public:
    static constexpr float kPressedScaleY = 0.85f;
    static constexpr float kDepth = 1;  // in front of the main camera, without a canvas

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rectTransform;  // the canvas's rectangle
    bool isInCanvas = false;
    engine::Ref<engine::GameObject> view;

    void Awake() override;
    void Update() override;
    // The system cursor comes back with the sprite gone.
    void OnDisable() override;
};

}  // namespace qel::devtools
