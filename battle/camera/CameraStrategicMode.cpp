/*
 * Play starts a timed move to the fixed overview pose and listens to the personage's actions. An
 * action can replace the current motion at any time, with a new move for an ability or an
 * open-ended follow for a walk. The mode stays active and hooked after a move ends, so later
 * actions still steer it until Stop.
 */
#include "battle/camera/CameraStrategicMode.h"

#include "battle/abilities/PersonageAbilitiesManager.h"
#include "battle/actions/PersonageActionModes.h"
#include "battle/personages/InGamePersonage.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>

namespace qel {

void CameraStrategicMode::Play(engine::Transform* target) {
    Stop();
    if (!target || !CameraTransform()) {
        CompleteNextFrame();
        return;
    }
    personage_ = target;
    HookPersonage(target);
    BeginMove(cameraPos, engine::QuaternionFromEuler(cameraRot), moveDuration);
    phase_ = Phase::MoveToPosition;
    Activate();
}

void CameraStrategicMode::Stop() {
    CameraMode::Stop();
    UnhookPersonage();
    personage_.reset();
    phase_ = Phase::None;
}

void CameraStrategicMode::OnPersonageAction() {
    auto* personage = HookedPersonage();
    auto* modes = personage ? personage->Modes() : nullptr;
    auto* camera = CameraTransform();
    if (!modes || !camera) return;
    if (modes->CurrentMode == PersonageActionModeType::Ability) {
        // Starts from the camera's present pose and keeps its rotation, so only the position
        // changes.
        BeginMove(PersonageAbilitiesManager::LastAbilityPosition() + cameraPosOffset, camera->rotation(), moveDuration);
        phase_ = Phase::MoveToPosition;
    } else if (modes->CurrentMode == PersonageActionModeType::Move) {
        // The abandoned move raises no completion, and the follow has no end of its own.
        move_.running = false;
        phase_ = Phase::FollowPersonage;
    }
}

void CameraStrategicMode::TickLateUpdate() {
    if (phase_ == Phase::MoveToPosition) {
        if (!StepMove()) return;
        // Cleared before the completion, so a handler that plays the mode again keeps its new
        // phase.
        phase_ = Phase::None;
        AnimationComplete();
        return;
    }
    if (phase_ != Phase::FollowPersonage) return;
    auto* camera = CameraTransform();
    auto* personage = personage_.get();
    if (!camera || !personage) return;
    // At 60 frames per second this closes 5% of the remaining gap per frame; the clamp prevents
    // overshooting on frames longer than a third of a second.
    const float t = std::clamp(engine::Time::deltaTime() * FollowSpeed, 0.0f, 1.0f);
    camera->setPosition(glm::mix(camera->position(), personage->position() + cameraPosOffset, t));
}

}  // namespace qel
