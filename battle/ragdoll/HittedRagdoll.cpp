/*
 * Reacts to collisions in two ways: a fast flung body knocks the personage into a timed ragdoll,
 * and a main shell plays a punch animation chosen by impact height. EnableRagDoll saves the
 * standing pose, hands the body to physics and schedules the recovery; DisableRagDoll puts
 * everything back in reverse. isEnabled_ and isHittedByShell_ block repeats until their timers run
 * out, and an explosion in progress takes precedence over both reactions.
 */
#include "battle/ragdoll/HittedRagdoll.h"

#include "battle/explosions/MayExplodeRagdoll.h"
#include "battle/shells/Shell.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/animation/HeadAimAnimation.h"
#include "combat/animation/SpineAimAnimation.h"
#include "core/registry/CacheComponents.h"
#include "core/sound/SoundManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"

namespace qel {


void HittedRagdoll::Awake() {
    explodeRagDoll = CacheComponents::GetCachedComponent<MayExplodeRagdoll>(gameObject());
    animatorHolder = CacheComponents::GetCachedComponent<AnimatorHolder>(gameObject());
    agent = CacheComponents::GetCachedComponent<engine::NavMeshAgent>(gameObject());
    headAnimation = CacheComponents::GetCachedComponent<HeadAimAnimation>(gameObject());
    spineAimAnimation = CacheComponents::GetCachedComponent<SpineAimAnimation>(gameObject());
}

void HittedRagdoll::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    const bool flying = explodeRagDoll && explodeRagDoll->IsExplodeNow;
    auto* body = CacheComponents::GetCachedComponent<MayExplode>(other);
    // The touched collider may be on a part of a larger body, so the object owning the rigid body
    // is tried next.
    if (!body && collision.rigidbody) body = CacheComponents::GetCachedComponent<MayExplode>(collision.rigidbody->gameObject());
    if (body) {
        // A body that may explode never reaches the shell branch, even when its hit is ignored
        // here.
        if (body->CantHit || flying || isEnabled_) return;
        if (glm::length(body->Velocity) < MIN_HIT_SPEED) return;
        // The flung body goes on as if it had not touched us.
        if (body->rb) body->rb->setVelocity(body->Velocity);
        EnableRagDoll(&collision);
        return;
    }
    auto* shell = CacheComponents::GetCachedComponent<Shell>(other);
    if (!shell) return;
    // Both aim animations are required, whichever one the height would pick.
    if (flying || isHittedByShell_ || !headAnimation || !spineAimAnimation || !shell->IsMainShell) return;
    const float h = shell->transform()->position().y;
    if (h < 1) return;
    isHittedByShell_ = true;
    // The shell's world height picks the reaction: 3.0 punches the head, 2.5 the spine with true,
    // 1.5 the spine with false. Anything under 1 was already ignored above.
    if (h >= 2.9f) {
        headAnimation->PunchAnimation(true);
    } else if (h >= 2.3f) {
        spineAimAnimation->PunchAnimation(true);
    } else {
        spineAimAnimation->PunchAnimation(false);
    }
    SoundManager::PlaySound("Bonk", false, false, 1, false, 1);
    // Further shells are ignored until RECOIL_TIME has passed.
    Invoke([this] { isHittedByShell_ = false; }, RECOIL_TIME);
}

void HittedRagdoll::EnableRagDoll(const engine::Collision* other) {
    if (isEnabled_) return;
    // Saved before physics takes over, because DisableRagDoll returns the personage to exactly
    // this pose.
    startPosition = transform()->position();
    startRotation = transform()->rotation();
    // An explosion during the ragdoll puts the personage back where it stood.
    if (explodeRagDoll) explodeRagDoll->SetStartRotasition(startPosition, startRotation);
    isEnabled_ = true;
    // The agent and the animator would otherwise keep driving the transform and bones against the
    // physics.
    if (agent) agent->setEnabled(false);
    if (animatorHolder) animatorHolder->DisableAnimator();
    engine::Rigidbody* main = explodeRagDoll ? explodeRagDoll->rb.get() : nullptr;
    // A kinematic body ignores forces, so this must come before the impulse below.
    if (main) main->setIsKinematic(false);
    if (explodeRagDoll) explodeRagDoll->SetPartsLoose(true);

    const engine::Vector3 self = transform()->position();
    // Without a collision the point is the personage's own position, which makes the direction
    // zero and the push nothing.
    const engine::Vector3 p = other && other->gameObject ? other->gameObject->transform()->position() : self;
    engine::Vector3 dir = self - p;
    float len = glm::length(dir);
    // Guards the division when both positions coincide.
    dir = len > 1e-5f ? dir / len : engine::Vector3(0);
    if (main) main->AddForceAtPosition(dir * PUSH, p, engine::ForceMode::Impulse);

    Invoke(
        [this] {
            // If an explosion has taken over by now, the pose is left to it and only the flag is
            // cleared.
            if (!(explodeRagDoll && explodeRagDoll->IsExplodeNow)) DisableRagDoll();
            isEnabled_ = false;
        },
        RAGDOLL_TIME);
    OnEnableRagDoll.Invoke();
}

void HittedRagdoll::DisableRagDoll() {
    isEnabled_ = false;
    if (explodeRagDoll) {
        // Physics is stopped before the transform is moved, so the body is not simulated away from
        // the restored pose.
        if (explodeRagDoll->rb) explodeRagDoll->rb->setIsKinematic(true);
        explodeRagDoll->SetPartsLoose(false);
    }
    transform()->setPosition(startPosition);
    transform()->setRotation(startRotation);
    if (explodeRagDoll) {
        // The parts are restored after the root is back in place.
        explodeRagDoll->RestorePartsPose();
        if (auto* poof = explodeRagDoll->PoofParticle()) poof->Play();
    }
    // Agent and animator come back last, so they resume from the standing pose and not from where
    // the ragdoll lay.
    if (agent) agent->setEnabled(true);
    if (animatorHolder) {
        animatorHolder->EnableAnimator();
        if (auto* animator = animatorHolder->Animator()) animator->SetBool("Idle", true);
    }
    OnDisableRagDoll.Invoke();
}

}  // namespace qel
