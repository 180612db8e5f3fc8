/*
 * Walks a personage to a point and reports its arrival. MoveToPosition stores the goal and the
 * completion and starts the agent, Update watches the distance while IsMoveNow is set, and
 * OnDestination snaps the body into place and calls back. Explosion and ragdoll events, hooked
 * just for the length of a walk, pause it and later resume it towards the stored endPoint_. Death
 * switches the agent off, and Update keeps it off.
 */
#include "battle/movement/TrenchMoveComponent.h"

#include "battle/explosions/MayExplode.h"
#include "battle/ragdoll/HittedRagdoll.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/health/Health.h"
#include "combat/stats/Characteristics.h"
#include "core/sound/SoundManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/nav/NavMeshAgent.h"

#include <glm/gtc/quaternion.hpp>

namespace qel {

void TrenchMoveComponent::Awake() {
    agent_ = GetComponent<engine::NavMeshAgent>();
    characteristics_ = GetComponent<Characteristics>();
    animator_ = GetComponent<AnimatorHolder>();
    mayExplode_ = GetComponent<MayExplode>();
    hittedRagdoll_ = GetComponent<HittedRagdoll>();
    health_ = GetComponent<Health>();
    if (auto* health = health_.get()) health->OnDeath.Add(engine::HandlerKey(this), [this](Health*) { OnDeath(); });
}

float TrenchMoveComponent::DefaultSpeed() const {
    // Looks the component up directly when Awake has not cached it yet. Without characteristics
    // the speed is 0.
    auto* stats = characteristics_ ? characteristics_.get() : GetComponent<Characteristics>();
    return stats ? stats->GetCharacteristic(MovePointsCharacteristicId) : 0.0f;
}

// The cast drops any fraction, so 6.9 gives 6 move points.
void TrenchMoveComponent::OnMyTurn() { LeftSpeed = static_cast<int>(DefaultSpeed()); }

void TrenchMoveComponent::OnEndTurn() { SoundManager::StopSound(MOVE_SOUND); }

void TrenchMoveComponent::RemovePoints(int count) {
    engine::Log::Info("MoveCost:{}", count);
    LeftSpeed -= count;
}

bool TrenchMoveComponent::IsDead() const {
    auto* health = health_.get();
    return health && health->IsDeath();
}

void TrenchMoveComponent::SetMoveBool(bool value) {
    if (auto* holder = animator_.get())
        if (auto* animator = holder->Animator()) animator->SetBool("Move", value);
}

void TrenchMoveComponent::MoveToPosition(std::function<void(TrenchMoveComponent*)> onComplete,
                                         const engine::Vector3& point, const engine::Vector3& forward) {
    SoundManager::StopSound(MOVE_SOUND);
    SoundManager::PlaySound(MOVE_SOUND, true, false, 1, false, 1);
    auto* agent = agent_.get();
    if (agent) agent->setAvoidancePriority(WalkingPriority);
    HookInterrupts();
    SetMoveBool(true);
    // An order given during a walk replaces the earlier completion, which is then not called.
    onCompleteMove_ = std::move(onComplete);
    endPoint_ = point;
    endForward_ = forward;
    IsMoveNow = true;
    // With no enabled agent the walk still counts as under way, and arrival is reported once
    // something else brings the body near the point.
    if (agent && agent->enabled()) {
        agent->setIsStopped(false);
        agent->SetDestination(point);
    }
}

void TrenchMoveComponent::Update() {
    // A corpse keeps its agent off whatever set it on again (a ragdoll landing on its freed
    // point): a standing agent there would block every walker.
    if (IsDead()) {
        if (auto* agent = agent_.get(); agent && agent->enabled()) agent->setEnabled(false);
        return;
    }
    if (!IsMoveNow) return;
    engine::Vector3 d = transform()->position() - endPoint_;
    // The distance includes height: 0.3 sideways and 0.2 up give about 0.36, which counts as
    // arrived.
    if (glm::length(d) <= POINT_DISTANCE) OnDestination();
}

void TrenchMoveComponent::OnDestination() {
    SoundManager::StopSound(MOVE_SOUND, true);
    // Left hooked, a ragdoll after arrival would end by sending the personage back to this old
    // point.
    UnhookInterrupts();
    IsMoveNow = false;
    if (auto* agent = agent_.get()) {
        agent->setAvoidancePriority(StandingPriority);
        if (agent->enabled()) agent->ResetPath();
    }
    // The agent would pull the personage back onto the mesh point it stands nearest to.
    auto* agent = agent_.get();
    const bool wasOn = agent && agent->enabled();
    if (wasOn) agent->setEnabled(false);
    transform()->setPosition(endPoint_);
    engine::Vector3 f = endForward_;
    f.y = 0;
    // With y removed a tilted point does not tilt the body. A forward that was vertical leaves
    // almost no length, and normalizing it would give an invalid rotation, so the present one is
    // kept.
    if (glm::length(f) > 1e-6f) transform()->setRotation(glm::quatLookAtLH(glm::normalize(f), engine::Vector3(0, 1, 0)));
    // An agent that was off before the snap stays off.
    if (wasOn) agent->setEnabled(true);
    SetMoveBool(false);
    // The completion is moved out and the member cleared before the call, because it may order the
    // next walk; clearing afterwards would wipe that walk's completion.
    auto done = std::move(onCompleteMove_);
    onCompleteMove_ = nullptr;
    if (done) done(this);
    OnDestinationEvent.Invoke();
}

void TrenchMoveComponent::HookInterrupts() {
    // Dropping old handlers first prevents double subscriptions when a new order arrives in
    // mid-walk.
    UnhookInterrupts();
    const engine::HandlerKey key(this);
    if (auto* explode = mayExplode_.get()) {
        explode->OnExplodeAction.Add(key, [this] { OnInterrupt(); });
        explode->OnEndExplodeAction.Add(key, [this] { OnEndInterrupt(); });
    }
    if (auto* ragdoll = hittedRagdoll_.get()) {
        ragdoll->OnEnableRagDoll.Add(key, [this] { OnInterrupt(); });
        ragdoll->OnDisableRagDoll.Add(key, [this] { OnEndInterrupt(); });
    }
}

void TrenchMoveComponent::UnhookInterrupts() {
    const engine::HandlerKey key(this);
    if (auto* explode = mayExplode_.get()) {
        explode->OnExplodeAction.Remove(key);
        explode->OnEndExplodeAction.Remove(key);
    }
    if (auto* ragdoll = hittedRagdoll_.get()) {
        ragdoll->OnEnableRagDoll.Remove(key);
        ragdoll->OnDisableRagDoll.Remove(key);
    }
}

// The end point, the completion and the hooks are kept, since OnEndInterrupt needs them to go on
// with the same walk.
void TrenchMoveComponent::OnInterrupt() {
    IsMoveNow = false;
    SetMoveBool(false);
    if (auto* agent = agent_.get(); agent && agent->enabled()) agent->setIsStopped(true);
    SoundManager::StopSound(MOVE_SOUND, true);
}

void TrenchMoveComponent::OnEndInterrupt() {
    // A personage killed by the blast must not get up and walk on.
    if (IsDead()) {
        if (auto* agent = agent_.get()) agent->setEnabled(false);
        return;
    }
    SetMoveBool(true);
    IsMoveNow = true;
    if (auto* agent = agent_.get(); agent && agent->enabled()) {
        agent->setIsStopped(false);
        // The destination is set again so that the path starts from where the body has landed.
        agent->SetDestination(endPoint_);
    }
}

void TrenchMoveComponent::OnDeath() {
    if (auto* agent = agent_.get()) agent->setEnabled(false);
}

void TrenchMoveComponent::OnDestroy() {
    SoundManager::StopSound(MOVE_SOUND, true);
    SoundManager::StopSound(MOVE_SOUND);
    // The handlers capture this, so they have to be gone before the component is.
    UnhookInterrupts();
    if (auto* health = health_.get()) health->OnDeath.Remove(engine::HandlerKey(this));
}

}  // namespace qel
