#pragma once
// The camera the slingshot aims and draws through: the scene's marked main camera, else
// the engine's main camera (scenes without the battle camera's marker, such as tests).
#include "battle/camera/MainCameraComponent.h"
#include "engine/platform/Camera.h"

namespace qel {

inline engine::Camera* SlingshotCamera() {
    if (auto* marked = MainCameraComponent::Find()) return marked;
    return engine::Camera::main();
}

}  // namespace qel
