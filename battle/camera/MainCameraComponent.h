#pragma once
// Marks the scene's main camera: the battle camera's modes and the slingshot find the
// camera through it. Takes the camera on its own object when it wakes.
#include "engine/Object.h"

namespace engine {
class Camera;
}

namespace qel {

class MainCameraComponent : public engine::Component {
public:
    engine::Camera* Camera() const;
    // The first marked camera of the loaded scenes, or none.
    static engine::Camera* Find();

    void Awake() override;

private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace qel
