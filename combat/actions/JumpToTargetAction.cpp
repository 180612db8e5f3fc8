/*
 * Moves an object along a sine arc from where it stands to the position its cast's zone asks for.
 * StartAction fixes both end points and the duration, Update then advances the arc once a frame,
 * and landing calls the completion callback before StopAction hands the object back to navigation.
 * The static helpers keep no state of their own, so JumpTroughTargetAction runs its jump through
 * them too.
 */
#include "combat/actions/JumpToTargetAction.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/animation/AnimatorHolder.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/units/MoveBase.h"
#include "combat/zones/SpellZone.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace qel {

AnimatorHolder* JumpToTargetAction::BeginJump(engine::GameObject* go, Health* source) {
    auto* holder = go->GetComponent<AnimatorHolder>();
    if (auto* agent = go->GetComponent<engine::NavMeshAgent>()) agent->setEnabled(false);
    if (source && source->Move()) source->Move()->Stop();
    if (holder && holder->Animator()) holder->Animator()->SetTrigger("JumpAttack");
    return holder;
}

bool JumpToTargetAction::StepJump(engine::Transform* t, float& jumpTimer, float jumpDuration, float actionSpeed,
                                  const engine::Vector3& from, const engine::Vector3& to, float jumpHeight) {
    jumpTimer += engine::Time::deltaTime() * actionSpeed;
    if (jumpTimer >= jumpDuration) return true;
    // The return above keeps k below 1. With duration 0.5 and timer 0.125, k is 0.25: a quarter of
    // the way along, at sin(pi/4) = 0.71 of jumpHeight.
    float k = jumpTimer / jumpDuration;
    float height = std::sin(k * std::numbers::pi_v<float>) * jumpHeight;
    t->setPosition(from + (to - from) * std::clamp(k, 0.f, 1.f) + engine::Vector3(0, height, 0));
    return false;
}

void JumpToTargetAction::ReturnIfStranded(engine::GameObject* go, Health* source,
                                          const engine::Vector3& initialPosition) {
    // A missing or dead source ends it here, with the agent still off and the object where the
    // jump left it.
    if (!source || source->IsDeath()) return;
    auto* agent = go->GetComponent<engine::NavMeshAgent>();
    if (agent) agent->setEnabled(true);
    engine::NavMeshPath path;
    engine::NavMesh::CalculatePath(go->transform()->position(), initialPosition, engine::NavMesh::AllAreas, path);
    if (path.status == engine::NavMeshPathStatus::PathComplete) return;
    if (agent) agent->setEnabled(false);
    // Without a complete path back the object is moved outright, with the agent off so that it
    // takes no part in the move.
    go->transform()->setPosition(initialPosition);
    if (agent) agent->setEnabled(true);
}

void JumpToTargetAction::StartAction(const SpellData& spellData, Health* source, SpellCaster* spellCaster,
                                     std::shared_ptr<SpellTarget> spellTarget, float speed,
                                     std::function<void()> complete) {
    ActionBase::StartAction(spellData, source, spellCaster, std::move(spellTarget), speed, std::move(complete));
    // StepJump also scales the timer by the speed, so speed 2 gives duration 0.5 and a jump of
    // 0.25 s.
    jumpDuration = speed > 0 ? 1 / speed : 1;
    animatorHolder = BeginJump(gameObject(), source);
    initialPosition = transform()->position();
    SpellCast* cast = spellCaster ? spellCaster->CurrentSpellCast() : nullptr;
    // Without a zone there is no landing spot: the jump comes down where it left.
    targetPosition = cast && cast->SpellZone ? cast->SpellZone->NeedPosition() : initialPosition;
}

void JumpToTargetAction::Update() {
    if (Stopped()) return;
    if (!StepJump(transform(), jumpTimer, jumpDuration, actionSpeed, initialPosition, targetPosition, jumpHeight))
        return;
    // Calls a copy, so the callback may replace or clear completeAction while it runs. If it stops
    // the action itself, the StopAction below returns at once.
    if (auto done = completeAction) done();
    StopAction();
}

void JumpToTargetAction::StopAction() {
    if (Stopped()) return;
    jumpTimer = 0;
    ReturnIfStranded(gameObject(), sourceHealth.get(), initialPosition);
    ActionBase::StopAction();
}

}  // namespace qel
