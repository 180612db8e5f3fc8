#pragma once
// Keeps a world-space canvas bound to the main camera, also after the camera it had is gone.
#include "engine/Object.h"

namespace engine {
class Canvas;
}

namespace qel {

class FindCameraForCanvas : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;

    void Awake() override;
    void Update() override;
};

}  // namespace qel
