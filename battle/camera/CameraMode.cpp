/*
 * Holds the machinery the camera modes share: finding the camera, gating the ticks, easing a timed
 * move and reporting completion. A mode's Play sets up a move with BeginMove and marks itself
 * active; the late update then reaches the mode's own tick, which advances the move with StepMove.
 * Ticks run only while isActive_ is set, and Stop clears it without raising a completion.
 */
#include "battle/camera/CameraMode.h"

#include "battle/actions/PersonageActionModes.h"
#include "battle/camera/MainCameraComponent.h"
#include "battle/personages/InGamePersonage.h"
#include "engine/Log.h"
#include "engine/Motion.h"
#include "engine/Time.h"
#include "engine/platform/Camera.h"

#include <algorithm>

namespace qel {

void CameraMode::Awake() {
    mainCamera_ = MainCameraComponent::Find();
    if (!mainCamera_) engine::Log::Error("CameraMode => Main Camera not found!");
}

// Stopping the coroutines also cancels a completion still pending from CompleteNextFrame. The
// camera stays where it is, and a hooked personage stays hooked.
void CameraMode::Stop() {
    StopAllCoroutines();
    move_.running = false;
    isActive_ = false;
}

void CameraMode::AnimationComplete() {
    OnAnimationComplete.Invoke(this);
    OnAnimationComplete.Clear();
    if (completionRelay) completionRelay(this);
}

void CameraMode::LateUpdate() {
    if (isActive_) TickLateUpdate();
}

void CameraMode::FixedUpdate() {
    if (isActive_) TickFixedUpdate();
}

void CameraMode::OnDestroy() { UnhookPersonage(); }

void CameraMode::HookPersonage(engine::Transform* target) {
    // Letting go first means a second hook leaves no handler behind on the previous personage.
    UnhookPersonage();
    auto* personage = target ? target->gameObject()->GetComponent<InGamePersonage>() : nullptr;
    auto* modes = personage ? personage->Modes() : nullptr;
    if (!modes) return;
    modes->OnActionEvent.Add(engine::HandlerKey(this), [this](bool) { OnPersonageAction(); });
    hooked_ = personage;
}

void CameraMode::UnhookPersonage() {
    if (auto* personage = hooked_.get())
        if (auto* modes = personage->Modes()) modes->OnActionEvent.Remove(engine::HandlerKey(this));
    hooked_.reset();
}

engine::Transform* CameraMode::CameraTransform() const {
    auto* camera = mainCamera_.get();
    return camera ? camera->transform() : nullptr;
}

void CameraMode::BeginMove(const engine::Vector3& position, const engine::Quaternion& rotation, float duration) {
    auto* camera = CameraTransform();
    // Cleared before the camera check, so a failed start cannot leave an older move running.
    move_ = Move{};
    if (!camera) return;
    move_.startPosition = camera->position();
    move_.startRotation = camera->rotation();
    move_.targetPosition = position;
    move_.targetRotation = rotation;
    move_.duration = duration;
    move_.running = true;
}

bool CameraMode::StepMove() {
    auto* camera = CameraTransform();
    if (!move_.running || !camera) return false;
    move_.elapsed += engine::Time::deltaTime();
    // Tested before the division below, so a duration of zero lands on the target at the first
    // step instead of dividing by zero. A quarter of the way through, t = 0.25 eases to about
    // 0.156.
    if (move_.elapsed >= move_.duration) {
        camera->setPosition(move_.targetPosition);
        camera->setRotation(move_.targetRotation);
        move_.running = false;
        return true;
    }
    const float t = std::clamp(move_.elapsed / move_.duration, 0.0f, 1.0f);
    const float e = engine::SmoothStep(0, 1, t);
    camera->setPosition(glm::mix(move_.startPosition, move_.targetPosition, e));
    camera->setRotation(engine::Slerp(move_.startRotation, move_.targetRotation, e));
    return false;
}

void CameraMode::CompleteNextFrame() {
    // The mode is passed as an argument because a coroutine keeps its parameters, while captures
    // would die with the temporary lambda.
    StartCoroutine([](CameraMode* self) -> engine::Routine {
        co_await engine::NextFrame();
        self->AnimationComplete();
    }(this));
}

}  // namespace qel
