/*
 * Follows a shell through its flight, its landing and the scattering of the ragdolls it threw. The
 * phases run in one direction: Transition turns into FollowGrenade by time, the first hit moves
 * either to PostHitFollow, and a shell at rest leads to FollowExplodedCenter, which lasts until
 * Stop. TickFixedUpdate does all the camera work, while Play, Stop and the hit handler only set
 * state. Pitch and scene bounds come into play only after the hit.
 */
#include "battle/camera/CameraGrenadeMode.h"

#include "battle/camera/CameraBoundsComponent.h"
#include "battle/explosions/MayExplodeRagdoll.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/shells/Shell.h"
#include "battle/turns/TurnManager.h"
#include "engine/Find.h"
#include "engine/Motion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace qel {
namespace {
// Below this squared speed the shell counts as lying still.
constexpr float kRestSpeedSqr = 0.01f;
constexpr float kCenterMaxSpeed = 25;
constexpr float kHeightMaxSpeed = 20;
constexpr float kRadiusSpeed = 5;
// Multiplies followSmoothTime after the hit, so the camera drifts where it used to chase.
constexpr float kPostHitSmoothFactor = 15;
}  // namespace

void CameraGrenadeMode::Awake() {
    CameraMode::Awake();
    bounds_ = engine::Find::ObjectOfType<CameraBoundsComponent>();
}

engine::Vector3 CameraGrenadeMode::Clamp(const engine::Vector3& p) const {
    auto* bounds = bounds_.get();
    return bounds ? bounds->Clamp(p) : p;
}

void CameraGrenadeMode::Play(engine::Transform* target) {
    // Releases the previous shell first, while shell_ still points to it.
    Stop();
    grenadeTr_ = target;
    if (!target) return;
    auto* rb = target->gameObject()->GetComponent<engine::Rigidbody>();
    auto* shell = target->gameObject()->GetComponent<Shell>();
    // Without both parts the phase stays None and grenadeRb_ stays empty, so the tick does
    // nothing.
    if (!rb || !shell) return;
    grenadeRb_ = rb;
    shell_ = shell;
    rb->interpolation = engine::RigidbodyInterpolation::None;
    shell->OnHitSomethingAction.Remove(engine::HandlerKey(this));
    shell->OnHitSomethingAction.Add(engine::HandlerKey(this), [this](Shell*) { OnHitSomething(); });

    auto* turns = InGameManager::TurnManager();
    auto* thrower = turns ? turns->CurrentPlayer() : nullptr;
    // The offset is fixed for the whole throw by the team whose turn it is; with no current player
    // the player's offset is used.
    currentOffset_ = thrower && thrower->TeamId != 0 ? enemyOffset : playerOffset;
    currentXRotation_ = fixedXRotation;
    elapsed_ = 0;
    duration_ = transitionDuration;
    phase_ = Phase::Transition;
    Activate();
}

void CameraGrenadeMode::Stop() {
    CameraMode::Stop();
    Unhook();
    if (auto* rb = grenadeRb_.get()) rb->interpolation = engine::RigidbodyInterpolation::None;
    shell_.reset();
    grenadeTr_.reset();
    grenadeRb_.reset();
    phase_ = Phase::None;
    followExplodedInit_ = false;
    smoothVelocity_ = engine::Vector3(0);
    // Comes last, so whatever it triggers finds the phase and references already cleared. The
    // phases themselves report no end.
    AnimationComplete();
}

void CameraGrenadeMode::OnHitSomething() {
    // Only the first hit matters; later bounces must not throw the phase back from
    // FollowExplodedCenter.
    Unhook();
    phase_ = Phase::PostHitFollow;
    smoothVelocity_ = engine::Vector3(0);
}

void CameraGrenadeMode::TickFixedUpdate() {
    auto* shellTr = grenadeTr_.get();
    auto* rb = grenadeRb_.get();
    auto* camera = CameraTransform();
    if (!shellTr || !rb || !camera) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 shell = shellTr->position();
    switch (phase_) {
        case Phase::Transition:
        case Phase::FollowGrenade: {
            if (phase_ == Phase::Transition) elapsed_ += dt;
            // In flight maxHeight is a ceiling. After the hit the same value becomes a floor: with
            // maxHeight 20, a wanted height of 15 stays 15 here but is raised to 20 in
            // PostHitFollow.
            const engine::Vector3 target{shell.x + currentOffset_.x, std::min(shell.y + currentOffset_.y, maxHeight),
                                         shell.z + currentOffset_.z};
            camera->setPosition(engine::SmoothDamp(camera->position(), target, smoothVelocity_, followSmoothTime,
                                                   engine::kNoMaxSpeed, dt));
            // Both flight phases move the camera alike; the timer only decides when the phase
            // changes its name.
            if (phase_ == Phase::Transition && std::clamp(elapsed_ / duration_, 0.0f, 1.0f) >= 1)
                phase_ = Phase::FollowGrenade;
            // The rotation stays as it was until the first hit.
            return;
        }
        case Phase::PostHitFollow: {
            const engine::Vector3 target = Clamp({shell.x + currentOffset_.x, std::max(shell.y + currentOffset_.y, maxHeight),
                                                  shell.z + currentOffset_.z});
            camera->setPosition(engine::SmoothDamp(camera->position(), target, postHitVelocity_,
                                                   followSmoothTime * kPostHitSmoothFactor, engine::kNoMaxSpeed, dt));
            const engine::Vector3 v = rb->velocity();
            // The limit is squared, so 0.01 means a speed below 0.1 units per second.
            if (glm::dot(v, v) < kRestSpeedSqr) {
                phase_ = Phase::FollowExplodedCenter;
                followExplodedInit_ = false;
            }
            break;
        }
        case Phase::FollowExplodedCenter: FollowExplodedCenter(camera, dt); break;
        case Phase::None: return;
    }
    const engine::Quaternion goal = engine::QuaternionFromEuler({currentXRotation_, 0, 0});
    // Reached only by the phases after the hit; the turn is capped at rotationSpeed per second
    // rather than eased.
    camera->setRotation(engine::RotateTowards(camera->rotation(), goal, rotationSpeed * dt));
}

// Frames the flying bodies by their bounding box. Bodies at (0, 0) and (8, 2) in x and z give the
// centre (4, 1) and a radius of 4, the larger half side. With no body in the air the shell's
// position and a radius of 0 stand in.
void CameraGrenadeMode::FollowExplodedCenter(engine::Transform* camera, float dt) {
    engine::Vector3 center = grenadeTr_->position();
    float radius = 0;
    // Asked anew on every step, so the box changes as bodies join or leave the set.
    const auto flying = MayExplodeRagdoll::ExplodedNow();
    bool first = true;
    engine::Vector3 lo(0), hi(0);
    for (auto* body : flying) {
        if (!body) continue;
        auto* brb = body->RB();
        const engine::Vector3 p = brb ? brb->position() : body->transform()->position();
        if (first) {
            lo = hi = p;
            first = false;
        } else {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    if (!first) {
        center = (lo + hi) * 0.5f;
        radius = std::max((hi.x - lo.x) * 0.5f, (hi.z - lo.z) * 0.5f);
    }
    // The first step adopts the values as they are; otherwise the smoothing would start from those
    // of an earlier throw.
    if (!followExplodedInit_) {
        smoothedCenter_ = center;
        smoothedRadius_ = radius;
        smoothVelocity_ = engine::Vector3(0);
        followExplodedInit_ = true;
    }
    // A centre far off is chased more slowly, so a jump of the spread does not jerk the view.
    const float horizontal = glm::length(engine::Vector2(center.x - smoothedCenter_.x, center.z - smoothedCenter_.z));
    // The smoothing time grows from 0.3 to 0.6 s: a gap of 5 gives 0.45, and 10 or more gives 0.6.
    const float s = 0.3f + 0.3f * std::min(1.0f, horizontal / 10);
    // Only x and z are chased; y keeps the height taken on the first step, so bodies rising and
    // falling do not pump the camera.
    smoothedCenter_.x = engine::SmoothDamp(smoothedCenter_.x, center.x, smoothVelocity_.x, s, kCenterMaxSpeed, dt);
    smoothedCenter_.z = engine::SmoothDamp(smoothedCenter_.z, center.z, smoothVelocity_.z, s, kCenterMaxSpeed, dt);
    smoothedRadius_ = engine::MoveTowards(smoothedRadius_, radius, kRadiusSpeed * dt);

    const engine::Vector3 cam = camera->position();
    // A wider spread lifts the camera to keep it in view, within maxHeight and maxExplodeHeight.
    // std::clamp requires the first not to exceed the second.
    const float h = std::clamp(smoothedCenter_.y + currentOffset_.y + smoothedRadius_ * radiusHeightMultiplier, maxHeight,
                               maxExplodeHeight);
    // The smoothing time runs from 0.4 to 1 s with the height gap; a gap of 5 gives 0.7.
    const float y = engine::SmoothDamp(cam.y, h, smoothVelocity_.y, 0.4f + 0.6f * std::min(1.0f, std::abs(cam.y - h) / 10),
                                       kHeightMaxSpeed, dt);
    const engine::Vector3 target = Clamp({smoothedCenter_.x + currentOffset_.x, y, smoothedCenter_.z + currentOffset_.z});
    camera->setPosition(engine::SmoothDamp(cam, target, smoothVelocity_, followSmoothTime, kCenterMaxSpeed, dt));
}

void CameraGrenadeMode::Unhook() {
    if (auto* shell = shell_.get()) shell->OnHitSomethingAction.Remove(engine::HandlerKey(this));
}

void CameraGrenadeMode::OnDestroy() {
    CameraMode::OnDestroy();
    // The hit handler captures this mode, so it must not stay on a shell that outlives it.
    Unhook();
}

}  // namespace qel
