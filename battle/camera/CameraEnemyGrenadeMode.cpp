/*
 * Drives the camera for a thrown shell with three coroutines. Transition eases to a point above
 * the shell and then starts Follow, which chases the shell on physics steps. A hit starts
 * WidenView, which never touches the camera: it only changes currentOffset_ and currentXRotation_,
 * and Follow picks them up on its next step. Play and Stop both detach from the previous shell
 * before letting go of it.
 */
#include "battle/camera/CameraEnemyGrenadeMode.h"

#include "battle/camera/CameraBoundsComponent.h"
#include "battle/shells/Shell.h"
#include "engine/Find.h"
#include "engine/Motion.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>

namespace qel {

void CameraEnemyGrenadeMode::Start() { cameraBounds_ = engine::Find::ObjectOfType<CameraBoundsComponent>(); }

engine::Vector3 CameraEnemyGrenadeMode::Clamp(const engine::Vector3& p) const {
    auto* bounds = cameraBounds_.get();
    return bounds ? bounds->Clamp(p) : p;
}

void CameraEnemyGrenadeMode::Play(engine::Transform* shellTr) {
    CameraMode::Stop();
    // Must run before shell_ is replaced, since Unhook finds the old shell's events through it.
    Unhook();
    following_ = false;
    grenadeTr_ = shellTr;
    shell_ = shellTr ? shellTr->gameObject()->GetComponent<Shell>() : nullptr;
    currentOffset_ = offset;
    currentXRotation_ = fixedXRotation;
    smoothVelocity_ = engine::Vector3(0);
    if (auto* shell = shell_.get()) {
        shell->OnHitSomethingAction.Add(engine::HandlerKey(this), [this](Shell*) { OnHit(); });
        shell->OnCompleteAction.Add(engine::HandlerKey(this), [this](Shell*) { OnShellComplete(); });
    }
    if (!shellTr || !CameraTransform()) return;
    Activate();
    StartCoroutine(Transition());
}

void CameraEnemyGrenadeMode::Stop() {
    CameraMode::Stop();
    Unhook();
    following_ = false;
    grenadeTr_.reset();
    shell_.reset();
}

engine::Routine CameraEnemyGrenadeMode::Transition() {
    auto* camera = CameraTransform();
    const engine::Vector3 fromPosition = camera->position();
    const engine::Quaternion fromRotation = camera->rotation();
    // The goal is taken once, so the ease does not track a moving shell; Follow closes the
    // remaining gap.
    const engine::Vector3 toPosition = Clamp(grenadeTr_->position() + offset);
    const engine::Quaternion toRotation = engine::QuaternionFromEuler({fixedXRotation, 0, 0});
    float elapsed = 0;
    while (elapsed < transitionDuration) {
        co_await engine::NextFrame();
        // Fetched again after each wait, because the camera may have gone while the routine was
        // suspended.
        camera = CameraTransform();
        if (!camera) co_return;
        elapsed += engine::Time::deltaTime();
        // A cubic ease-out: at 0.25 s of 0.5 s, u is 0.5 and p is already 0.875. The last frame
        // can overshoot the duration, for example u = -0.1 gives p = 1.001, hence the clamp on the
        // position blend.
        const float u = 1 - elapsed / transitionDuration;
        const float p = 1 - u * u * u;
        camera->setPosition(glm::mix(fromPosition, toPosition, std::clamp(p, 0.0f, 1.0f)));
        camera->setRotation(glm::normalize(glm::slerp(fromRotation, toRotation, p)));
    }
    following_ = true;
    StartCoroutine(Follow());
}

engine::Routine CameraEnemyGrenadeMode::Follow() {
    while (following_ && grenadeTr_) {
        co_await engine::WaitForFixedUpdate();
        auto* camera = CameraTransform();
        auto* shell = grenadeTr_.get();
        // Checked again after the wait, since a stop or the shell's completion may have come in
        // between.
        if (!camera || !shell || !following_) break;
        const float dt = engine::Time::fixedDeltaTime();
        camera->setPosition(engine::SmoothDamp(camera->position(), Clamp(shell->position() + currentOffset_),
                                               smoothVelocity_, followSmoothTime, engine::kNoMaxSpeed, dt));
        // The share turned per step follows the step length: a 0.02 s step covers 4% of the
        // remaining angle.
        camera->setRotation(
            engine::Slerp(camera->rotation(), engine::QuaternionFromEuler({currentXRotation_, 0, 0}), 2 * dt));
    }
    following_ = false;
}

engine::Routine CameraEnemyGrenadeMode::WidenView() {
    float elapsed = 0;
    while (elapsed < finalDuration) {
        co_await engine::WaitForFixedUpdate();
        elapsed += engine::Time::fixedDeltaTime();
        // Halfway, at 0.6 s of 1.2 s, e is 0.5 and the default offset has gone from (0, 12, -14)
        // to (0, 16, -17).
        const float e = engine::SmoothStep(0, 1, elapsed / finalDuration);
        currentOffset_ = glm::mix(offset, finalOffset, e);
        currentXRotation_ = fixedXRotation + (finalXRotation - fixedXRotation) * e;
    }
    // Sets the exact end values, also when finalDuration is 0 and the loop never runs.
    currentOffset_ = finalOffset;
    currentXRotation_ = finalXRotation;
}

void CameraEnemyGrenadeMode::OnHit() {
    // Dropping the hook makes the first hit the only one that counts; a bounce would otherwise
    // start the widening again.
    if (auto* shell = shell_.get()) shell->OnHitSomethingAction.Remove(engine::HandlerKey(this));
    StartCoroutine(WidenView());
}

void CameraEnemyGrenadeMode::OnShellComplete() {
    if (auto* shell = shell_.get()) shell->OnCompleteAction.Remove(engine::HandlerKey(this));
    following_ = false;
}

void CameraEnemyGrenadeMode::Unhook() {
    if (auto* shell = shell_.get()) {
        shell->OnHitSomethingAction.Remove(engine::HandlerKey(this));
        shell->OnCompleteAction.Remove(engine::HandlerKey(this));
    }
}

void CameraEnemyGrenadeMode::OnDestroy() {
    CameraMode::OnDestroy();
    // The handlers capture this mode, and the shell may outlive it.
    Unhook();
}

}  // namespace qel
