/*
 * Turns a blast into a flight and decides when that flight is over. Explode works out the factor,
 * applies the impulse and sets IsExplodeNow; while that flag is set, CapSpeed limits the velocity
 * before physics steps and Update counts down to the rest checks. A flight ends through
 * StopExplode, which lets OnEndExplode clear the flag before the end events go out, so their
 * listeners already find the body at rest.
 */
#include "battle/explosions/MayExplode.h"

#include "battle/explosions/Explosion.h"
#include "battle/ragdoll/HittedRagdoll.h"
#include "core/sound/SoundManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace qel {


void MayExplode::Awake() {
    if (!collider) collider = GetComponent<engine::Collider>();
}

void MayExplode::OnEnable() {
    // The cap runs before every physics step, as the original's fixed update did.
    capHandle_ = engine::FramePhases::Register(engine::FramePhase::BeforeFixedStep, 0,
                                               [ref = engine::Ref<MayExplode>(this)] {
                                                   // The callback holds a handle instead of a bare
                                                   // pointer, so a body that is gone by then is
                                                   // skipped.
                                                   if (auto* me = ref.get()) me->CapSpeed();
                                               });
}

void MayExplode::OnDisable() {
    engine::FramePhases::Unregister(capHandle_);
    capHandle_ = 0;
}

void MayExplode::CapSpeed() {
    if (!IsExplodeNow || !rb) return;
    Velocity = rb->velocity();
    Magnitude = glm::length(Velocity);
    // The limit applies to each axis separately: (12, 3, -15) becomes (10, 3, -10), so a diagonal
    // flight can still be faster than 10 overall.
    engine::Vector3 capped = glm::clamp(Velocity, engine::Vector3(-MAX_VELOCITY), engine::Vector3(MAX_VELOCITY));
    if (capped != Velocity) rb->setVelocity(capped);
}

float MayExplode::Explode(Explosion& explosion) {
    TimeAfterExplode = 0;
    onBeforeExplodeUAction.Invoke();
    // A second blast during a flight plays no new sound and keeps the stored pose; storing it
    // again would make the body return to a point in mid-air.
    if (!IsExplodeNow) {
        if (!explodeSounds.empty()) {
            const auto& name = explodeSounds[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(explodeSounds.size())))];
            float pitch = engine::Random::Range(0.9f, 1.1f);
            if (auto src = SoundManager::PlaySound(name)) src->audio().setPitch(pitch);
        }
        // A body knocked over by a hit keeps the pose it had before that hit.
        if (!(hittedRagdoll && hittedRagdoll->IsEnabled()))
            SetStartRotasition(transform()->position(), transform()->rotation());
    }
    // Every blast restarts this delay, so the first rest check comes 2.5 seconds after the latest
    // hit and a body that has barely begun to move is not taken for a resting one.
    checkStopExplodeTime = FIRST_CHECK_DELAY;
    const float p = GetPowerPercent(explosion);
    if (!freeze && explosion.ExplosionType() == ExplosionType::BlowUp && rb) {
        // This has to come before the impulse, because a kinematic body does not react to forces.
        // With a factor of 0.7, a multiplier of 1 and a force of 1000 the impulse strength is 700.
        rb->setIsKinematic(false);
        engine::Vector3 centre = explosion.transform()->position() + engine::Vector3(0, explosion.ExplosionYOffset(), 0);
        rb->AddExplosionForce(p * forceMultiplier * explosion.Force(), centre, explosion.Radius(), 1,
                              engine::ForceMode::Impulse);
    }
    // Set before the events below, so their listeners see the flight as begun.
    IsExplodeNow = true;
    engine::Log::Info("ExplodePowerPercent {}", p);
    OnExplodeAction.Invoke();
    onExplodeUAction.Invoke();
    return p;
}

void MayExplode::Update() {
    if (!IsExplodeNow) return;
    const float dt = engine::Time::deltaTime();
    TimeAfterExplode += dt;
    if (freeze) {
        StopExplode();
        return;
    }
    checkStopExplodeTime -= dt;
    if (checkStopExplodeTime <= 0) {
        checkStopExplodeTime = CHECK_PERIOD;
        const float y = transform()->position().y;
        // At rest means slow as a whole: one slow axis (the top of an arc, sliding along a
        // wall) is still a flight. A body without a rigid body never moves, so it rests.
        const float speed = rb ? glm::length(rb->velocity()) : 0.0f;
        // Below -1 the flight ends whatever the speed, so a body that fell through the ground does
        // not keep falling. At 4 or higher even a motionless body is left until the time limit.
        if (y < -1) {
            StopExplode();
        } else if (y < TRENCH_HEIGHT && speed <= MIN_VELOCUTY_FOR_STOP) {
            StopExplode();
        }
    }
    if (IsExplodeNow && TimeAfterExplode > MAX_FLIGHT_TIME) StopExplode();
}

void MayExplode::StopExplode() {
    if (!IsExplodeNow) return;
    OnEndExplode();
    OnEndExplodeAction.Invoke();
    onEndExplodeUAction.Invoke();
}

void MayExplode::OnEndExplode() {
    if (!IsExplodeNow) return;
    if (rb) rb->setIsKinematic(true);
    IsExplodeNow = false;
    if (destroyAfterExplode) engine::Destroy(gameObject());
}

float MayExplode::GetPowerPercent(const Explosion& explosion) const {
    const float radius = explosion.Radius();
    if (radius <= 0) return 0.4f;
    const float d = DistanceToVerticalCapsuleSurface(explosion.transform()->position(), transform()->position(),
                                                     transform()->up(), height, width);
    // t is 1 at the capsule's surface and 0 at the radius or beyond. With radius 5 and a full zone
    // of 0.3, a distance of 1 gives 0.8 and the factor 1, 2.5 gives 0.5 and 0.7, and 4 gives 0.2
    // and 0.4.
    const float t = std::clamp((radius - d) / radius, 0.0f, 1.0f);
    if (t >= 1 - explosion.FullDamageZone()) return 1.0f;
    if (t >= 0.4f) return 0.7f;
    return 0.4f;
}

void MayExplode::SetStartRotasition(const engine::Vector3& position, const engine::Quaternion& rotation) {
    StartPosition = position;
    StartRotation = rotation;
}

float MayExplode::DistanceToVerticalCapsuleSurface(const engine::Vector3& point, const engine::Vector3& base, const engine::Vector3& up,
                                                   float height, float width) {
    // The capsule is a segment with a radius around it: height 2 and width 1 put the segment from
    // 0.5 to 1.5 above the base, so a point 3 to the side at height 1 is 2.5 away. When the height
    // does not exceed the width the segment shrinks to a point and the shape is a sphere; the s2
    // test then avoids dividing by zero. The formula relies on up having length 1.
    const float r = std::max(width * 0.5f, 1e-4f);
    const engine::Vector3 a = base + up * r;
    const engine::Vector3 s = up * std::max(height - 2 * r, 0.0f);
    engine::Vector3 closest = a;
    const float s2 = glm::dot(s, s);
    if (s2 >= 1e-8f) closest = a + s * std::clamp(glm::dot(point - a, s) / s2, 0.0f, 1.0f);
    return std::max(glm::length(point - closest) - r, 0.0f);
}

}  // namespace qel
