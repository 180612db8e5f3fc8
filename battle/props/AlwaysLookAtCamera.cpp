/*
 * Copies the main camera's orientation onto this object in LateUpdate.
 */
#include "battle/props/AlwaysLookAtCamera.h"

#include "engine/Transform.h"
#include "engine/platform/Camera.h"

namespace qel {

void AlwaysLookAtCamera::Start() { mainCamera = engine::Camera::main(); }

void AlwaysLookAtCamera::LateUpdate() {
    auto* camera = mainCamera.get();
    if (!camera) return;
    const engine::Quaternion r = camera->transform()->rotation();
    // The target lies one unit along the camera's forward from this object, so the result is
    // parallel to the view wherever the object stands on screen.
    transform()->LookAt(transform()->position() + r * engine::Vector3(0, 0, 1), r * engine::Vector3(0, 1, 0));
}

}  // namespace qel
