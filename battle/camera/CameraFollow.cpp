/*
 * Recomputes the camera position from scratch each LateUpdate, without smoothing. An off-view
 * target shifts it sideways or in depth; only when the target needs no such correction is the
 * player's visibility considered.
 */
#include "battle/camera/CameraFollow.h"

#include "engine/Transform.h"
#include "engine/platform/Camera.h"

namespace qel {
namespace {
bool OffView(const engine::Vector3& v) { return v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1 || v.z < 0; }
}  // namespace

void CameraFollow::Start() {
    // Behind and above: (0, 0, -1) pitched down by 60 degrees.
    cameraOffset = engine::QuaternionFromEuler({60, 0, 0}) * engine::Vector3(0, 0, -1) * cameraDistance;
}

void CameraFollow::LateUpdate() {
    auto* p = player.get();
    if (!p) return;
    auto* t = target.get();
    engine::Vector3 focus = p->position();
    if (t) focus = (focus + t->position()) * 0.5f;
    // Only x and z of the offset are used. At distance 10 the offset is about (0, 8.66, -5), so
    // the camera sits 5 units behind the focus while cameraHeight sets y.
    engine::Vector3 position{focus.x + cameraOffset.x, cameraHeight, focus.z + cameraOffset.z};
    auto* camera = engine::Camera::main();
    if (camera && t && OffView(camera->WorldToViewportPoint(t->position()))) {
        const engine::Vector3 v = camera->WorldToViewportPoint(t->position());
        // The shift is measured from a 0.1 margin inside the edge: x = -0.2 at distance 10 moves
        // the camera 3 units left, and x = 1.2 moves it 3 units right.
        if (v.x < 0.1f) position += engine::Vector3(1, 0, 0) * ((v.x - 0.1f) * cameraDistance);
        else if (v.x > 0.9f) position += engine::Vector3(1, 0, 0) * ((v.x - 0.9f) * cameraDistance);
        if (v.y < 0.1f) position += engine::Vector3(0, 0, 1) * ((v.y - 0.1f) * cameraDistance);
        else if (v.y > 0.9f) position += engine::Vector3(0, 0, 1) * ((v.y - 0.9f) * cameraDistance);
    } else if (camera && OffView(camera->WorldToViewportPoint(p->position()))) {
        // Rising by the full distance, from 10 to 20 with the defaults, widens the area in sight.
        position.y = cameraHeight + cameraDistance;
    }
    transform()->setPosition(position);
}

}  // namespace qel
