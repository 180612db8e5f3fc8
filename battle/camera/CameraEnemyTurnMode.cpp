/*
 * A small state machine stepped in TickLateUpdate. Play starts a timed move that hands over to
 * following; an ability used by the hooked personage replaces whatever is running with a move that
 * ends at rest. followAfterMove_ tells the two moves apart when they finish.
 */
#include "battle/camera/CameraEnemyTurnMode.h"

#include "battle/abilities/PersonageAbilitiesManager.h"
#include "battle/actions/PersonageActionModes.h"
#include "battle/personages/InGamePersonage.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>

namespace qel {

void CameraEnemyTurnMode::Play(engine::Transform* target) {
    Stop();
    auto* camera = CameraTransform();
    if (!target || !camera) {
        // There is no move to step in this case, so completion is requested here instead of coming
        // from TickLateUpdate.
        CompleteNextFrame();
        return;
    }
    personage_ = target;
    HookPersonage(target);
    BeginMove(target->position() + offset, engine::QuaternionFromEuler({fixedXRotation, 0, 0}), moveDuration);
    followAfterMove_ = true;
    phase_ = Phase::MoveToPosition;
    Activate();
}

void CameraEnemyTurnMode::Stop() {
    CameraMode::Stop();
    UnhookPersonage();
    personage_.reset();
    phase_ = Phase::None;
}

void CameraEnemyTurnMode::OnPersonageAction() {
    auto* personage = HookedPersonage();
    auto* modes = personage ? personage->Modes() : nullptr;
    if (!modes || modes->CurrentMode != PersonageActionModeType::Ability) return;
    auto* camera = CameraTransform();
    if (!camera) return;
    // Passing the camera's present rotation as the goal makes this a pure change of position.
    BeginMove(PersonageAbilitiesManager::LastAbilityPosition() + offset, camera->rotation(), moveDuration);
    followAfterMove_ = false;
    phase_ = Phase::MoveToPosition;
}

void CameraEnemyTurnMode::TickLateUpdate() {
    if (phase_ == Phase::MoveToPosition) {
        if (!StepMove()) return;
        // The phase is set before completion is announced, because a handler may stop or replay
        // this mode and its phase must not be overwritten afterwards.
        phase_ = followAfterMove_ ? Phase::FollowPersonage : Phase::None;
        AnimationComplete();
        return;
    }
    if (phase_ == Phase::FollowPersonage) Follow();
}

void CameraEnemyTurnMode::Follow() {
    auto* camera = CameraTransform();
    auto* personage = personage_.get();
    if (!camera || !personage) return;
    const engine::Vector3 desired = personage->position() + offset;
    const engine::Vector3 d = desired - camera->position();
    const float distance = glm::length(d);
    if (distance <= deadZoneRadius) return;
    // Guards the division when the camera is practically at the goal.
    const engine::Vector3 unit = distance <= 0.00001f ? engine::Vector3(0) : d / distance;
    const float t = std::clamp(engine::Time::deltaTime() * followSmoothSpeed, 0.0f, 1.0f);
    // Aims at the edge of the dead zone, not its centre: 10 units away with a radius of 2, the
    // camera heads for a point 8 units off. A 0.02 s frame covers 3.5% of that at the default
    // speed.
    camera->setPosition(glm::mix(camera->position(), desired - unit * deadZoneRadius, t));
}

}  // namespace qel
