/*
 * Turns walk and stop orders into settings on the navigation agent and the "Move" flag, then lets
 * MoveBase record the state. A walk to a point is aimed once; a walk to an object leaves target_
 * and isPositionUpdated_ set, and Update keeps re-aiming from them until Stop or a walk to a point
 * clears them.
 */
#include "combat/units/NavMeshMove.h"

#include "combat/animation/AnimatorHolder.h"
#include "core/registry/CacheComponents.h"
#include "engine/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace qel {

void NavMeshMove::Awake() {
    MoveBase::Awake();
    Initialize();
}

void NavMeshMove::Initialize() {
    // EnableAgent and DisableAgent may be called before Awake, so set-up runs from whichever comes
    // first.
    if (isInitialized_) return;
    isInitialized_ = true;
    animatorHolder_ = CacheComponents::GetCachedComponent<AnimatorHolder>(gameObject());
    agent_ = GetComponent<engine::NavMeshAgent>();
    OnSpeedChange();
}

void NavMeshMove::MoveTo(const engine::Vector3& position) {
    // A disabled mover ignores the order and IsMoveNow stays unchanged, so a caller can't take the
    // order as carried out.
    if (!enabled()) return;
    auto* agent = agent_.get();
    if (agent) {
        agent->setEnabled(true);
        agent->SetDestination(position);
        agent->setIsStopped(false);
    }
    isPositionUpdated_ = false;
    target_ = nullptr;
    SetAnimatorBool(animatorHolder_.get(), "Move", true);
    MoveBase::MoveTo(position);
}

void NavMeshMove::MoveTo(engine::Transform* target, bool updatePosition, const engine::Vector3& offset) {
    if (!enabled()) return;
    if (!target) return;
    auto* agent = agent_.get();
    if (agent) {
        agent->setEnabled(true);
        agent->SetDestination(target->position() + offset);
        agent->setIsStopped(false);
    }
    target_ = target->gameObject();
    isPositionUpdated_ = updatePosition;
    SetAnimatorBool(animatorHolder_.get(), "Move", true);
    MoveBase::MoveTo(target, updatePosition, offset);
}

void NavMeshMove::Stop() {
    SetAnimatorBool(animatorHolder_.get(), "Move", false);
    target_ = nullptr;
    isPositionUpdated_ = false;
    // An agent that is off or inactive gets no orders. Otherwise its goal becomes its own place,
    // so the old destination doesn't remain when it halts.
    if (auto* agent = agent_.get(); agent && agent->isActiveAndEnabled()) {
        agent->SetDestination(transform()->position());
        agent->setIsStopped(true);
    }
    MoveBase::Stop();
}

void NavMeshMove::SetWalkAnimation(bool isWalk) { SetAnimatorBool(animatorHolder_.get(), "WalkMove", isWalk); }

void NavMeshMove::EnableAgent() {
    Initialize();
    if (auto* agent = agent_.get()) agent->setEnabled(true);
}

void NavMeshMove::DisableAgent() {
    Initialize();
    if (auto* agent = agent_.get()) agent->setEnabled(false);
}

bool NavMeshMove::HasObstacleInLine(const engine::Vector3& firstPos, const engine::Vector3& secondPos) {
    engine::NavMeshHit hit;
    return engine::NavMesh::Raycast(secondPos, firstPos, hit, engine::NavMesh::AllAreas);
}

void NavMeshMove::Update() {
    if (!isPositionUpdated_) return;
    // The countdown runs only while following; on a new mover it starts at 0, so the first update
    // re-aims at once.
    currentPositionCheckTime_ -= engine::Time::deltaTime();
    if (currentPositionCheckTime_ > 0) return;
    currentPositionCheckTime_ = POSITION_CHECK_TIME;
    auto* target = target_.get();
    // The followed object no longer exists, so the walk ends instead of running on to its last
    // known place.
    if (!target) {
        Stop();
        return;
    }
    if (auto* agent = agent_.get()) agent->SetDestination(target->transform()->position() + targetOffset_);
}

}  // namespace qel
