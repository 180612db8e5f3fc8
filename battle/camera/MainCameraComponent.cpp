#include "battle/camera/MainCameraComponent.h"

#include "engine/Find.h"
#include "engine/platform/Camera.h"

namespace qel {

void MainCameraComponent::Awake() { camera_ = GetComponent<engine::Camera>(); }

// A camera added after the marker is still found.
engine::Camera* MainCameraComponent::Camera() const {
    if (auto* camera = camera_.get()) return camera;
    return GetComponent<engine::Camera>();
}

engine::Camera* MainCameraComponent::Find() {
    auto* marker = engine::Find::ObjectOfType<MainCameraComponent>();
    return marker ? marker->Camera() : nullptr;
}

}  // namespace qel
