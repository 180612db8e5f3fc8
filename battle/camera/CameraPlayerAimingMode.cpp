/*
 * Play works out one pose behind the target, turned towards the enemy center, and starts a timed
 * move to it. Each late update steps that move until it lands, then stops the mode and raises the
 * completion. Without a target or camera, only the delayed completion follows.
 */
#include "battle/camera/CameraPlayerAimingMode.h"

#include "battle/camera/EnemyCenterComponent.h"
#include "engine/Find.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>

namespace qel {
namespace {
constexpr float kDegToRad = 0.017453292519943295f;
}

void CameraPlayerAimingMode::Play(engine::Transform* target) {
    Stop();
    player_ = target;
    auto* camera = MainCamera();
    if (!target || !camera) {
        CompleteNextFrame();
        return;
    }
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height()));
    // Set at once rather than eased, and Stop leaves it in place. A 1080 by 2400 screen has aspect
    // 0.45 and gets 80; 1080 by 1920 has 0.5625 and gets 70.
    camera->fieldOfView = portraitThreshold >= aspect ? portraitFOV : defaultFOV;

    const engine::Vector3 from = target->position();
    float yaw = 0;
    if (auto* center = engine::Find::ObjectOfType<EnemyCenterComponent>()) {
        const engine::Vector3 to = center->transform()->position();
        const float dx = to.x - from.x, dz = to.z - from.z;
        // Yaw is measured from +z towards +x: dx = -10, dz = 0 gives -90, then 270 below. With no
        // center, or one straight above or below, it stays 0.
        if (dx != 0 || dz != 0) yaw = std::atan2(dx, dz) / kDegToRad;
        if (yaw < 0) yaw += 360;
    }
    const float targetYaw = yaw + yRotationOffset;
    // The offset is in world axes and does not turn with the yaw. At a yaw of 30 degrees the
    // correction below shifts x by -3.75.
    engine::Vector3 position = from + offset;
    // Turned cameras sit a little to the side, so the personage stays clear of the aim line.
    position.x -= correctionStrength * std::sin(targetYaw * kDegToRad);
    BeginMove(position, engine::QuaternionFromEuler({fixedXRotation, targetYaw, 0}), moveDuration);
    phase_ = Phase::MoveToPosition;
    Activate();
}

void CameraPlayerAimingMode::Stop() {
    CameraMode::Stop();
    phase_ = Phase::None;
}

void CameraPlayerAimingMode::TickLateUpdate() {
    if (phase_ != Phase::MoveToPosition) return;
    if (!StepMove()) return;
    // Stopped first, so a handler that plays the mode again keeps its new move.
    Stop();
    AnimationComplete();
}

}  // namespace qel
