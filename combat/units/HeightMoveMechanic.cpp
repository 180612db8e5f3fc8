/*
 * Lets a melee unit wait below a target that its path reaches only by a long way round. Entering
 * Battle starts a loop that passes the target's position to NeedUseHeightMechanic, which MeleUnit
 * also calls before a chase walk. GetWaitPosition decides the case and leaves its answer in
 * waitPosition_, where zero means there is nothing to wait for. While work is on, a second loop
 * walks the unit to that point, stops it and switches the scream. Leaving Battle ends both loops.
 */
#include "combat/units/HeightMoveMechanic.h"

#include "combat/animation/AnimatorHolder.h"
#include "combat/health/Health.h"
#include "combat/units/BattleUnitBase.h"
#include "combat/units/NavMeshMove.h"
#include "combat/units/UnitTurn.h"
#include "engine/Time.h"
#include "engine/nav/NavMesh.h"

#include <cmath>

namespace qel {

void HeightMoveMechanic::Awake() {
    if (auto* u = unit.get()) u->OnSetState.Add(this, [this](BattleUnitState s) { OnUnitSetState(s); });
}

void HeightMoveMechanic::OnDestroy() {
    if (auto* u = unit.get()) u->OnSetState.Remove(this);
}

void HeightMoveMechanic::OnUnitSetState(BattleUnitState state) {
    if (state == BattleUnitState::Battle) {
        // The old loop is stopped first, so two target checks can't run side by side.
        StopCoroutine(checkTarget_);
        checkTarget_ = StartCoroutine(CheckTarget(this));
        return;
    }
    StopCoroutine(checkTarget_);
    // Leaving Battle passes false, so a walk already under way goes on and only the waiting state
    // is cleared.
    StopWork(false);
}

engine::Routine HeightMoveMechanic::CheckTarget(HeightMoveMechanic* self) {
    for (;;) {
        co_await engine::WaitForSeconds(CHECK_TIME);
        auto* u = self->unit.get();
        if (auto* target = u ? u->CurrentTargetHealth() : nullptr)
            self->NeedUseHeightMechanic(target->transform()->position());
    }
}

engine::Vector3 HeightMoveMechanic::GetWaitPosition(const engine::Vector3& needPosition) {
    const engine::Vector3 own = transform()->position();
    if (std::abs(needPosition.y - own.y) < HEIGHT_DIFFERENCE) {
        waitPosition_ = {0, 0, 0};
        return needPosition;
    }
    // With no path at all, the unit's own place becomes the wait position, so the next CheckHeight
    // pass finds it reached, stops the unit and starts the scream. A partial path is not rejected
    // here; its corners go on to the detour test.
    engine::NavMeshPath path;
    if (!engine::NavMesh::CalculatePath(own, needPosition, engine::NavMesh::AllAreas, path) ||
        path.status == engine::NavMeshPathStatus::PathInvalid) {
        waitPosition_ = own;
        return needPosition;
    }
    const float straight = glm::distance(own, needPosition);
    // For a target 4 m away and 3 m up, the straight distance is 5; a path of 12 gives 2.4 and
    // means waiting, a path of 9 gives 1.8 and means walking. A wait position already chosen is
    // kept, so the goal doesn't shift from check to check.
    if (straight > 0 && GetPathLength(path.corners) / straight > DETOUR_RATIO) {
        if (!IsZero(waitPosition_)) return waitPosition_;
        const engine::Vector3 below(needPosition.x, own.y, needPosition.z);
        engine::NavMeshHit edge;
        // The ray runs at the unit's own height towards the point under the target. If it meets a
        // mesh edge, the wait point lies 1 m back towards the unit: from x = 0 with the edge at x
        // = 6, it is sampled near x = 5. If no mesh lies within 0.1 m of it, waitPosition_ stays
        // zero and no wait begins.
        if (engine::NavMesh::Raycast(own, below, edge, engine::NavMesh::AllAreas)) {
            const engine::Vector3 back = own - edge.position;
            const float d = glm::length(back);
            const engine::Vector3 dir = d > 1e-5f ? back / d : engine::Vector3(0);
            engine::NavMeshHit near;
            if (engine::NavMesh::SamplePosition(edge.position + dir, near, 0.1f, engine::NavMesh::AllAreas)) {
                waitPosition_ = near.position;
                return waitPosition_;
            }
            return needPosition;
        }
        waitPosition_ = below;
        return waitPosition_;
    }
    waitPosition_ = {0, 0, 0};
    return needPosition;
}

float HeightMoveMechanic::GetPathLength(const std::vector<engine::Vector3>& corners) {
    float sum = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
}

bool HeightMoveMechanic::NeedUseHeightMechanic(const engine::Vector3& targetPosition) {
    const engine::Vector3 p = GetWaitPosition(targetPosition);
    const bool hasWait = !IsZero(waitPosition_);
    // Work already running is not restarted, which would reset the scream and the walk; it is only
    // ended here once the wait position has gone.
    if (!hasWait || isWorkNow_) {
        if (!hasWait && isWorkNow_) StopWork(true);
        return hasWait;
    }
    isWorkNow_ = true;
    targetPosition_ = targetPosition;
    SetScream(false);
    if (auto* m = move.get()) m->MoveTo(p);
    StopCoroutine(checkHeight_);
    checkHeight_ = StartCoroutine(CheckHeight(this));
    return true;
}

bool HeightMoveMechanic::IsReachRoofPosition() const {
    if (IsZero(waitPosition_)) return false;
    return glm::distance(transform()->position(), waitPosition_) < 1;
}

engine::Routine HeightMoveMechanic::CheckHeight(HeightMoveMechanic* self) {
    while (self->isWorkNow_) {
        co_await engine::WaitForSeconds(CHECK_TIME);
        if (!self->isWorkNow_) break;
        auto* m = self->move.get();
        if (!m) continue;
        const engine::Vector3 p = self->GetWaitPosition(self->targetPosition_);
        if (m->IsMoveNow()) {
            if (IsZero(self->waitPosition_)) {
                self->StopWork(true);
                break;
            }
            if (self->IsReachRoofPosition()) {
                m->Stop();
                // From here the unit stands, so later passes take the other branch and leave it
                // screaming for as long as it stays within 1 m of the wait position.
                self->SetScream(true);
            }
        } else if (!self->IsReachRoofPosition()) {
            self->SetScream(false);
            // If the wait ended while the unit stood, p is the stored target position; the unit
            // sets off, and the next pass that sees it moving stops the work.
            m->MoveTo(p);
        }
    }
}

void HeightMoveMechanic::StopWork(bool stopMove) {
    isWorkNow_ = false;
    SetScream(false);
    targetPosition_ = {0, 0, 0};
    waitPosition_ = {0, 0, 0};
    StopCoroutine(checkHeight_);
    if (stopMove)
        if (auto* m = move.get()) m->Stop();
}

void HeightMoveMechanic::LateUpdate() {
    if (!isWorkNow_) return;
    auto* u = unit.get();
    auto* target = u ? u->CurrentTargetHealth() : nullptr;
    if (target) UnitTurn::Towards(u->transform(), target->transform()->position(), engine::Time::deltaTime() * 10);
}

void HeightMoveMechanic::SetScream(bool on) {
    if (auto* a = animatorHolder ? animatorHolder->Animator() : nullptr) a->SetBool("Scream", on);
}

}  // namespace qel
