/*
 * Picks a landing spot behind the cast's first target, turns the source toward it, and leaves the
 * ground while activating the zone. StartAction does all the choosing; Update and StopAction then
 * run the arc through JumpToTargetAction's static helpers, with the timer and end points kept
 * here. A zone without a target that has health sends the jump to the caster's own position.
 */
#include "combat/actions/JumpTroughTargetAction.h"

#include <glm/glm.hpp>

#include <cmath>

#include "combat/actions/JumpToTargetAction.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/spells/SpellCasterZone.h"
#include "combat/targets/SpellTarget.h"
#include "combat/zones/SpellZone.h"
#include "engine/Transform.h"
#include "engine/nav/NavMesh.h"

namespace qel {

void JumpTroughTargetAction::StartAction(const SpellData& data, Health* source, SpellCaster* spellCaster,
                                         std::shared_ptr<SpellTarget> spellTarget, float speed,
                                         std::function<void()> complete) {
    // The target is passed by copy because it is still read below.
    ActionBase::StartAction(data, source, spellCaster, spellTarget, speed, std::move(complete));
    jumpDuration = speed > 0 ? 1 / speed : 1;
    spellData = data;
    SpellCast* cast = spellCaster ? spellCaster->CurrentSpellCast() : nullptr;
    SpellZone* zone = cast ? cast->SpellZone.get() : nullptr;
    initialPosition = transform()->position();
    targetPosition = initialPosition;
    // A zone can only have come from the caster's current cast, so spellCaster is not null inside
    // this block.
    if (zone) {
        TargetPair first = spellTarget ? spellTarget->GetFirstTarget() : TargetPair{};
        if (!first.health) {
            targetPosition = spellCaster->transform()->position();
        } else {
            engine::Vector3 targetUnit = first.health->transform()->position();
            // targetUnit keeps the target's real position as the fallback, while targetPosition
            // takes on the prediction and the overshoot.
            targetPosition = targetUnit;
            if (data.PositionPrediction) targetPosition += SpellCasterZone::AddMoveOffset(first.health.get());
            // World minus local position is the parent's position as long as the parent is neither
            // turned nor scaled; the jump's direction is measured from there.
            engine::Vector3 from = spellCaster->transform()->position() - spellCaster->transform()->localPosition();
            engine::Vector3 dir = targetPosition - from;
            // Normalizing a zero vector would give NaN; a zero direction simply means no
            // overshoot. From (0,0,0) to a target at (3,0,4) the direction is (0.6,0,0.8) and the
            // spot becomes (4.2,0,5.6).
            dir = glm::length(dir) > 1e-5f ? glm::normalize(dir) : engine::Vector3(0, 0, 0);
            targetPosition += 2.f * dir;
            engine::NavMeshPath path;
            engine::NavMesh::CalculatePath(transform()->position(), targetPosition, engine::NavMesh::AllAreas, path);
            if (path.status != engine::NavMeshPathStatus::PathComplete) targetPosition = targetUnit;
            // Added after the path check, so the lift applies to the fallback spot as well and
            // never affects the path query.
            targetPosition.y += 0.3f;
        }
    }
    animatorHolder = JumpToTargetAction::BeginJump(gameObject(), source);
    startCasterPosition = source ? source->transform()->position() : initialPosition;
    if (source) {
        engine::Vector3 look = targetPosition - startCasterPosition;
        // Without a horizontal part atan2 would return 0 and turn the source to yaw 0, so it keeps
        // its facing instead. Yaw counts from +z: a look along +x gives 90 degrees.
        if (glm::length(glm::vec2(look.x, look.z)) > 1e-6f) {
            float yaw = glm::degrees(std::atan2(look.x, look.z));
            source->transform()->setRotation(engine::QuaternionFromEuler({0, yaw, 0}));
        }
    }
    if (zone) zone->ActivateZone(false);
}

void JumpTroughTargetAction::Update() {
    if (Stopped()) return;
    if (!JumpToTargetAction::StepJump(transform(), jumpTimer, jumpDuration, actionSpeed, initialPosition,
                                      targetPosition, jumpHeight))
        return;
    if (auto done = completeAction) done();
    StopAction();
}

void JumpTroughTargetAction::StopAction() {
    if (Stopped()) return;
    jumpTimer = 0;
    JumpToTargetAction::ReturnIfStranded(gameObject(), sourceHealth.get(), initialPosition);
    ActionBase::StopAction();
}

}  // namespace qel
