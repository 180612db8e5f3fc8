/*
 * The unit's state event is the switch: Idle starts the Patrol routine and any other state stops
 * it. Patrol waits, then MoveToRandomPosition chooses a point, slows the mover and starts
 * CheckArrival, a second routine that ends the walk. Walk animation and reduced speed are set
 * together and must be undone together.
 */
#include "combat/units/UnitPatrolling.h"

#include "combat/units/BattleUnitBase.h"
#include "combat/units/NavMeshMove.h"
#include "combat/units/behaviour/AfterBattleBehaviourBase.h"
#include "engine/Random.h"
#include "engine/nav/NavMesh.h"

namespace qel {

void UnitPatrolling::Awake() {
    if (auto* u = unitBase.get()) u->OnSetState.Add(this, [this](BattleUnitState s) { OnUnitSetState(s); });
    walkSpeedMulti_ = WALK_SPEED_MULTI;
    if (patrollingRadius_ == 0) patrollingRadius_ = 5;
}

void UnitPatrolling::OnDestroy() {
    if (auto* u = unitBase.get()) u->OnSetState.Remove(this);
}

void UnitPatrolling::OnUnitSetState(BattleUnitState state) {
    if (state == BattleUnitState::Idle) StartPatrolling();
    else StopPatrolling();
}

void UnitPatrolling::StartPatrolling() {
    // The flag stays true until a walk has really begun, so a failed search is tried again on the
    // next frame instead of after the long delay.
    isFirstPatroll_ = true;
    StopCoroutine(patrol_);
    patrol_ = StartCoroutine(Patrol(this));
}

void UnitPatrolling::StopPatrolling() {
    // Restores normal animation and speed for the next movement; the mover itself is not stopped
    // here.
    if (auto* m = move.get()) {
        m->SetWalkAnimation(false);
        m->ResetSpeedMulty();
    }
    StopCoroutine(patrol_);
}

engine::Routine UnitPatrolling::Patrol(UnitPatrolling* self) {
    for (;;) {
        if (self->isFirstPatroll_) co_await engine::NextFrame();
        else co_await engine::WaitForSeconds(engine::Random::Range(MIN_PATROLLING_DELAY, MAX_PATROLLING_DELAY));
        auto* behaviour = self->afterBattleBehaviour.get();
        auto* m = self->move.get();
        if ((!behaviour || !behaviour->IsWork()) && m && !m->IsMoveNow()) self->MoveToRandomPosition();
    }
}

engine::Vector3 UnitPatrolling::FindPatrolPoint(const engine::Vector3& centre) const {
    for (int attempt = 0; attempt < POINT_ATTEMPTS; ++attempt) {
        // With radius 5 the random point lies within 5 of the centre, and sampling may shift it by
        // up to 5 more.
        const engine::Vector3 random = centre + engine::Random::insideUnitSphere() * patrollingRadius_;
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(random, hit, patrollingRadius_, PATROL_AREA_MASK)) continue;
        engine::NavMeshPath path;
        if (!engine::NavMesh::CalculatePath(centre, hit.position, engine::NavMesh::AllAreas, path)) continue;
        // Only a complete path with at most two corners passes; one with three uses up an attempt.
        if (path.status == engine::NavMeshPathStatus::PathComplete && path.corners.size() < 3) return hit.position;
    }
    return {0, 0, 0};
}

bool UnitPatrolling::MoveToRandomPosition() {
    engine::Vector3 centre = PatrollingAroundPoint;
    // The unit's own position comes first, then the given object, then the fixed point.
    if (PatrollingAroundUnit) centre = transform()->position();
    else if (auto* t = PatroolingAroundTransform.get()) centre = t->transform()->position();
    const engine::Vector3 point = FindPatrolPoint(centre);
    // This is a squared length, so only points within 0.00001 of the world origin count as none.
    if (glm::dot(point, point) < 1e-10f) return false;  // the zero point stands for none
    auto* m = move.get();
    if (!m) return false;
    moveToPosition_ = point;
    m->SetWalkAnimation(true);
    m->SetSpeedMulty(walkSpeedMulti_);
    m->MoveTo(point);
    isFirstPatroll_ = false;
    // One arrival check runs at a time, and it measures against the point just stored.
    StopCoroutine(arrival_);
    arrival_ = StartCoroutine(CheckArrival(this));
    return true;
}

engine::Routine UnitPatrolling::CheckArrival(UnitPatrolling* self) {
    for (;;) {
        auto* m = self->move.get();
        if (!m || !m->IsMoveNow()) co_return;
        co_await engine::WaitForSeconds(0.5);
        // Fetched again because the mover may have gone or stopped during the wait.
        m = self->move.get();
        if (!m || !m->IsMoveNow()) co_return;
        const engine::Vector3 d = self->transform()->position() - self->moveToPosition_;
        // Both sides are squared: an offset of (0.6, 0, 0.3) gives 0.45 and stops, while (0.6, 0,
        // 0.4) gives 0.52 and walks on.
        if (glm::dot(d, d) <= ARRIVE_SQUARED) {
            m->Stop();
            m->SetWalkAnimation(false);
            m->ResetSpeedMulty();
            co_return;
        }
    }
}

}  // namespace qel
