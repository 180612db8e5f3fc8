/*
 * Each MoveTo takes one damped step at once, sets the move animation and then passes the request
 * to MoveBase. Update repeats the step while a followed object exists and calls Stop when there is
 * none. The spring's velocity is kept in velocity_ between steps, so motion stays smooth when the
 * goal changes.
 */
#include "combat/units/TransformMove.h"

#include "combat/animation/AnimatorHolder.h"
#include "combat/units/UnitTurn.h"
#include "core/registry/CacheComponents.h"
#include "engine/Time.h"

#include <algorithm>

namespace qel {

namespace {
// The usual critically damped spring approximation, without a speed cap.
engine::Vector3 SmoothDamp(const engine::Vector3& current, const engine::Vector3& goal, engine::Vector3& velocity,
                           float smoothTime, float dt) {
    // The floor keeps the division below from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vector3 change = current - goal;
    const engine::Vector3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    engine::Vector3 out = goal + (change + temp) * exp;
    // Never overshoot the goal.
    if (glm::dot(goal - current, out - goal) > 0) {
        out = goal;
        // out already equals the goal, so the velocity becomes zero and the spring comes to rest.
        velocity = dt > 0 ? (out - goal) / dt : engine::Vector3(0);
    }
    return out;
}
}  // namespace

void TransformMove::Awake() {
    MoveBase::Awake();
    Initialize();
}

void TransformMove::Initialize() {
    if (isInitialized_) return;
    isInitialized_ = true;
    animatorHolder_ = CacheComponents::GetCachedComponent<AnimatorHolder>(gameObject());
    OnSpeedChange();
}

void TransformMove::MoveTo(const engine::Vector3& position) {
    if (!enabled()) return;
    // Without a followed object the next Update calls Stop, so a caller must repeat this call to
    // keep approaching a point.
    target_ = nullptr;
    Step(position);
    SetAnimatorBool(animatorHolder_.get(), "Move", true);
    MoveBase::MoveTo(position);
}

void TransformMove::MoveTo(engine::Transform* target, bool updatePosition, const engine::Vector3& offset) {
    if (!enabled() || !target) return;
    target_ = target->gameObject();
    Step(target->position() + offset);
    SetAnimatorBool(animatorHolder_.get(), "Move", true);
    MoveBase::MoveTo(target, updatePosition, offset);
}

void TransformMove::Stop() {
    SetAnimatorBool(animatorHolder_.get(), "Move", false);
    target_ = nullptr;
    MoveBase::Stop();
}

void TransformMove::SetSpeedMulty(float speedMulty) {
    // Scaled from Speed(), not from speed_, so calls do not build up: 0.5 given twice is still
    // half speed.
    speed_ = Speed() * speedMulty;
    if (auto* a = animatorHolder_ ? animatorHolder_->Animator() : nullptr) a->SetFloat("MoveSpeed", speedMulty);
}

void TransformMove::ResetSpeedMulty() {
    speed_ = Speed();
    if (auto* a = animatorHolder_ ? animatorHolder_->Animator() : nullptr) a->SetFloat("MoveSpeed", 1);
}

void TransformMove::Update() {
    if (!isMoveNow_) return;
    auto* target = target_.get();
    // Reached after a move to a point as well as when the followed object has gone.
    if (!target) {
        Stop();
        return;
    }
    Step(target->transform()->position() + targetOffset_);
}

void TransformMove::Step(const engine::Vector3& goal) {
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    // velocity_ is passed by reference and updated for the next step.
    const engine::Vector3 next = SmoothDamp(t->position(), goal, velocity_, smoothTime, dt);
    t->setPosition(next);
    UnitTurn::Towards(t, next, goal, rotationSpeed * dt);
}

}  // namespace qel
