/*
 * Glides the main camera to a pose worked out from a personage's position and the enemy centre. A
 * mode-change event passes the team check and reaches FocusOnPlayer, which replaces a running
 * glide with a new MoveCamera coroutine. That coroutine reads both end poses before its first
 * wait, so a player or centre that moves during the glide does not bend it. The static helpers
 * hold the pose arithmetic and touch no state.
 */
#include "devtools/battle/CameraControllerTest.h"

#include "battle/actions/PersonageActionModes.h"
#include "battle/personages/InGamePersonage.h"
#include "engine/Motion.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace qel::devtools {

engine::Vector3 CameraControllerTest::TargetPosition(const engine::Vector3& player, const engine::Vector3& off) {
    return player + off;
}

float CameraControllerTest::Heading(const engine::Vector3& from, const engine::Vector3& to) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    // x comes first, which puts zero along +z. atan2 answers -180 to 180, and the negative half is
    // lifted by 360: dx -1 with dz 0 gives -90, then 270.
    float degrees = glm::degrees(std::atan2(dx, dz));
    if (degrees < 0) degrees += 360;
    return degrees;
}

engine::Quaternion CameraControllerTest::TargetRotation(const engine::Vector3& player, const engine::Vector3& center,
                                                        float yOffset) {
    // The offset is subtracted, so with the default of -4 a heading of 90 becomes a yaw of 94.
    return engine::QuaternionFromEuler({kPitch, Heading(player, center) - yOffset, 0});
}

void CameraControllerTest::Awake() {
    auto& modes = PersonageActionModes::OnSetModePersonage();
    // Removing first keeps a repeated Awake from leaving two handlers.
    modes.Remove(this);
    modes.Add(this, [this](InGamePersonage* p) { OnSetModePersonage(p); });
}

void CameraControllerTest::OnDestroy() { PersonageActionModes::OnSetModePersonage().Remove(this); }

void CameraControllerTest::OnSetModePersonage(InGamePersonage* personage) {
    if (!personage || personage->TeamId != 0) return;
    FocusOnPlayer(personage, enemyCenter.get());
}

void CameraControllerTest::FocusOnPlayer(InGamePersonage* player, engine::Transform* center) {
    // Stopped before the checks, so two glides never pull at the camera together; a call without a
    // player or centre still halts the running one.
    StopCurrentCoro();
    if (!player || !center || !mainCamera) return;
    move_ = StartCoroutine(MoveCamera(player, center, offset));
}

void CameraControllerTest::StopCurrentCoro() {
    if (move_) StopCoroutine(move_);
    move_ = {};
}

engine::Routine CameraControllerTest::MoveCamera(engine::Ref<InGamePersonage> player,
                                                 engine::Ref<engine::Transform> center, engine::Vector3 off) {
    auto* camera = mainCamera.get();
    if (!camera || !player || !center) co_return;
    const engine::Vector3 startPosition = camera->position();
    const engine::Quaternion startRotation = camera->rotation();
    const engine::Vector3 playerPosition = player->transform()->position();
    const engine::Vector3 endPosition = TargetPosition(playerPosition, off);
    const engine::Quaternion endRotation = TargetRotation(playerPosition, center->position(), rotYOffset);
    float elapsed = 0;
    while (elapsed < kMoveSeconds) {
        co_await engine::NextFrame();
        // Fetched again after each wait, since the camera may be gone by the next frame.
        camera = mainCamera.get();
        if (!camera) co_return;
        elapsed += engine::Time::deltaTime();
        const float t = std::clamp(elapsed / kMoveSeconds, 0.0f, 1.0f);
        // Eases in and out: t 0.25 gives 0.0625 * 2.5, about 0.156, while t 0.5 gives exactly 0.5.
        const float s = t * t * (3 - 2 * t);
        camera->setPosition(glm::mix(startPosition, endPosition, s));
        camera->setRotation(engine::Slerp(startRotation, endRotation, s));
    }
    // Exactly on the pose, whatever the last frame's rounding.
    camera->setPosition(endPosition);
    camera->setRotation(endRotation);
}

}  // namespace qel::devtools
