#pragma once
// A billboard: faces the same way as the main camera after every frame's updates.
#include "engine/Object.h"

namespace engine {
class Camera;
}

namespace qel {

class AlwaysLookAtCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace qel
