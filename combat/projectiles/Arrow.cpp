/*
 * Flies an arrow by physics and ends its flight. FlyToTarget stores the hit data, sets the launch
 * velocity and starts a landing timer; Update then turns the arrow along its velocity and watches
 * the distance to the target. Coming close enough leads to Hit, which deals the damage, while the
 * timer running out only hides and stops the arrow. Both ends pass through OnHitArrow, which
 * destroys the object a second later.
 */
#include "combat/projectiles/Arrow.h"

#include "battle/ragdoll/CustomGravity.h"
#include "combat/health/Health.h"
#include "core/delay/DelayCallManager.h"
#include "core/sound/SoundManager.h"
#include "engine/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace qel {

namespace {

constexpr float kLaunchAngle = 25;
constexpr float kLandingSpeed = 6;

void PlayWithRandomPitch(const char* name, const engine::Vector3& at) {
    SoundManager::PlayOptions o;
    o.volume = 0.6f;
    o.position = at;
    auto source = SoundManager::PlaySound(name, o);
    if (source) source->audio().setPitch(engine::Random::Range(0.9f, 1.1f));
}

}  // namespace

engine::Vector3 Arrow::CalcBallisticVelocityVector(engine::Vector3 source, engine::Vector3 target, float angle,
                                                   float gravityScale) {
    const engine::Vector3 d = target - source;
    const float distance = glm::length(d);
    const float theta = glm::radians(angle);
    const float g = glm::length(engine::Physics::gravity());
    // The root is taken of a negative number when the target lies steeply below: at 25 degrees, a
    // distance of 10 with a drop of 5 gives about 10 - 10.7. On level ground with gravity 9.81 and
    // scale 1, that distance gives a speed of about 11.3.
    float speed = std::sqrt(g * gravityScale * (distance + d.y / std::tan(theta)) / std::sin(2 * theta));
    if (std::isnan(speed)) speed = 1;
    const engine::Vector3 direction(d.x, distance * std::tan(theta), d.z);
    const float length = glm::length(direction);
    return length > 1e-5f ? direction / length * speed : engine::Vector3(0, 0, 0);
}

float Arrow::FlyToTarget(Health* target, float damage, engine::GameObject* source) {
    PlayWithRandomPitch("BowFire", transform()->position());
    target_ = target;
    damage_ = damage;
    source_ = source;
    float gravityScale = 1;
    if (auto* gravity = GetComponent<CustomGravity>()) gravityScale = gravity->gravityScale;
    const engine::Vector3 aim =
        (target ? target->transform()->position() : transform()->position()) + engine::Vector3(0, 1, 0);
    if (rb) rb->setVelocity(CalcBallisticVelocityVector(transform()->position(), aim, kLaunchAngle, gravityScale));
    // A target 12 units away gives a delay of 2 seconds.
    const float delay = target ? glm::length(target->transform()->position() - transform()->position()) / kLandingSpeed
                               : 0;
    // A timer left from an earlier launch would land the new flight too early.
    if (hitDelay_ >= 0) DelayCallManager::Cancel(hitDelay_);
    engine::Ref<Arrow> self(this);
    hitDelay_ = DelayCallManager::DelayCall(
        [self] {
            if (!self) return;
            self->hitDelay_ = -1;
            self->OnHitArrow();
        },
        delay, true);
    isFlyNow_ = true;
    return delay;
}

void Arrow::Update() {
    if (!isFlyNow_) return;
    // A last position of (0, 0, 0) marks the first frame of flight, so turning starts with the
    // second update.
    if (lastPosition_ != engine::Vector3(0, 0, 0) && rb) {
        const engine::Vector3 v = rb->velocity();
        if (glm::length(v) > 1e-5f) transform()->LookAt(transform()->position() + v);
    }
    lastPosition_ = transform()->position();
    Health* target = target_.get();
    if (target && glm::length(target->transform()->position() - transform()->position()) < HIT_DISTANCE) {
        // Cleared before Hit, which returns early for a dead target; the landing timer keeps
        // running then and still ends the arrow.
        isFlyNow_ = false;
        Hit();
    }
}

void Arrow::Hit() {
    Health* target = target_.get();
    if (!target || target->IsDeath()) return;
    // Left running, the timer would call OnHitArrow a second time and schedule another
    // destruction.
    if (hitDelay_ >= 0) DelayCallManager::Cancel(hitDelay_);
    hitDelay_ = -1;
    OnHitArrow();
    target->ChangeHealth(-damage_, source_.get(), DamageType::Physic, false);
    PlayWithRandomPitch("SwordHit", transform()->position());
}

void Arrow::OnHitArrow() {
    if (view) view->SetActive(false);
    if (rb) rb->setIsKinematic(true);
    isFlyNow_ = false;
    engine::Ref<engine::GameObject> self(gameObject());
    DelayCallManager::DelayCall(
        [self] {
            if (self) engine::Destroy(self.get());
        },
        1, true);
}

void Arrow::OnDestroy() {
    if (hitDelay_ >= 0) DelayCallManager::Cancel(hitDelay_);
}

}  // namespace qel
