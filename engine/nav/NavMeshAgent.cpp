/*
 * Connects an agent component to the NavWorld of its scene, which does the path and movement work.
 * Enabling adds the agent to that world and disabling removes it; in between, calls look the world
 * up anew and return a neutral result if it is gone.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/nav/NavWorld.h"

#include <algorithm>

namespace engine {

void NavMeshAgent::setAvoidancePriority(int v) { priority_ = std::clamp(v, 0, 99); }

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled()) return false;
    auto* w = NavWorld::Find(scene_);
    return w && w->RequestTarget(this, target);
}

void NavMeshAgent::ResetPath() {
    // Cleared first, so that lifting a stop later does not request the old target again.
    hasDestination_ = false;
    if (auto* w = NavWorld::Find(scene_)) w->Halt(this);
}

void NavMeshAgent::setIsStopped(bool on) {
    // Setting the same value again must not halt or request a path a second time. The flag is
    // stored even without a world; the destination is kept through a stop, so resuming can request
    // it again.
    if (stopped_ == on) return;
    stopped_ = on;
    auto* w = NavWorld::Find(scene_);
    if (!w) return;
    if (on)
        w->Halt(this);
    else if (hasDestination_)
        w->RequestTarget(this, destination_);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!isActiveAndEnabled()) return false;
    auto* w = NavWorld::Find(scene_);
    return w && w->Teleport(this, position);
}

bool NavMeshAgent::isOnNavMesh() const { return isActiveAndEnabled() && crowdIndex_ >= 0; }

bool NavMeshAgent::pathPending() const {
    auto* w = NavWorld::Find(scene_);
    return w && w->AgentPathPending(this);
}

bool NavMeshAgent::hasPath() const {
    auto* w = NavWorld::Find(scene_);
    return w && w->AgentHasPath(this);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    auto* w = NavWorld::Find(scene_);
    // Without a destination or a place in the crowd there is no path to judge, so the world is
    // asked only about partial or complete.
    if (!w || !hasDestination_ || crowdIndex_ < 0) return NavMeshPathStatus::PathInvalid;
    return w->AgentPathPartial(this) ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const {
    auto* w = NavWorld::Find(scene_);
    return w ? w->AgentRemainingDistance(this) : 0.0f;
}

Vector3 NavMeshAgent::velocity() const {
    auto* w = NavWorld::Find(scene_);
    return w ? w->AgentVelocity(this) : Vector3(0);
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    auto* w = NavWorld::Find(scene_);
    // The path starts at written_ and is refused for an agent that is off the mesh, with any old
    // corners cleared.
    if (!w || !isOnNavMesh()) {
        path.ClearCorners();
        return false;
    }
    return w->CalculatePath(written_, target, areaMask_, path);
}

void NavMeshAgent::OnEnable() { NavWorld::ForScene(gameObject()->scene().handle).AddAgent(this); }

void NavMeshAgent::OnDisable() {
    if (auto* w = NavWorld::Find(scene_)) w->RemoveAgent(this);
    // Reset even when the world is already gone, so isOnNavMesh cannot rely on a stale index.
    crowdIndex_ = -1;
}

void NavMeshAgent::OnDestroy() { OnDisable(); }

}  // namespace engine
