/*
 * Plays a unit's death on the unit itself and can undo it on respawn. Awake records the renderers'
 * materials and listens to health changes, so the last attacker is known when StartAnimation runs.
 * That call sets the start and end of a hop which Update then plays frame by frame, and schedules
 * two delayed calls for sinking and hiding. The delayed calls and event hooks are keyed or stored
 * so that a respawn or destruction can cancel them.
 */
#include "combat/feedback/UnitDeathAnimation.h"

#include "battle/explosions/MayExplode.h"
#include "combat/health/Health.h"
#include "combat/units/NavMeshMove.h"
#include "combat/units/UnitSound.h"
#include "core/pool/PrefabsManager.h"
#include "core/registry/CacheComponents.h"
#include "core/sound/SoundManager.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderers.h"
#include "engine/tween/Tween.h"

#include <cmath>

namespace qel {

namespace {
// A vector shorter than 0.00001 gives zero instead of a division by almost nothing, so a source
// standing on the same spot causes no sideways hop.
engine::Vector3 SafeNormalize(const engine::Vector3& v) {
    const float l = glm::length(v);
    return l < 1e-5f ? engine::Vector3(0) : v / l;
}
}  // namespace

void UnitDeathAnimation::Awake() {
    mayExplode_ = CacheComponents::GetCachedComponent<MayExplode>(gameObject());
    health_ = CacheComponents::GetCachedComponent<::qel::Health>(gameObject());
    if (auto* h = health_.get())
        h->OnChangeHealth.Add(this, [this](float c, engine::GameObject* own, engine::GameObject* src) {
            OnChangeHealth(c, own, src);
        });
    // The materials are recorded here, before any death can replace them, because OnRespawn has no
    // other copy to restore.
    for (auto& r : renderers)
        if (auto* renderer = r.get()) defaultMaterialInRenderer_.emplace_back(r, renderer->material);
}

void UnitDeathAnimation::OnDestroy() {
    if (auto* h = health_.get()) h->OnChangeHealth.Remove(this);
    if (auto* m = mayExplode_.get()) m->OnEndExplodeAction.Remove(this);
    CancelPending();
}

void UnitDeathAnimation::OnChangeHealth(float count, engine::GameObject*, engine::GameObject* source) {
    // Healing leaves the remembered attacker alone, while damage without a source clears it.
    // Health raises this event before it calls Death, so the killing hit is already recorded when
    // the death is staged.
    if (count < 0) lastDamageSource_ = source;
}

void UnitDeathAnimation::StartAnimation() {
    // DeathSequence may return early when the hop is switched off; the particle burst and the
    // sound below play regardless.
    DeathSequence();
    if (needParticle)
        if (auto* burst = PrefabsManager::Instantiate(PARTICLE_PREFAB)) {
            burst->transform()->setPosition(transform()->position() + engine::Vector3(0, 1, 0));
            if (auto* ps = CacheComponents::GetCachedComponent<engine::ParticleSystem>(burst->gameObject())) ps->Play();
        }
    if (!deathSound.empty()) UnitSound::Play(deathSound, transform()->position(), 1);
}

void UnitDeathAnimation::DeathSequence() {
    if (auto* m = mayExplode_.get()) {
        // While the unit is still being flung, the grave has to wait for the end of the explosion.
        // Removing the handler before adding it keeps a repeated death from hooking it twice.
        if (m->IsExplodeNow) {
            m->OnEndExplodeAction.Remove(this);
            m->OnEndExplodeAction.Add(this, [this] { GraveStep(); });
            graveHooked_ = true;
        } else {
            GraveStep();
        }
    }
    if (!needDeathAnimation) return;
    const engine::Vector3 own = transform()->position();
    engine::Vector3 direction(0);
    if (auto* source = lastDamageSource_.get()) {
        // The source is taken at the unit's own height so the hop direction stays level. A unit at
        // (0, 1, 0) hit from (4, 5, 3) gets direction (-0.8, 0, -0.6) and lands at (-2.4, 0.25,
        // -1.8).
        const engine::Vector3 from(source->transform()->position().x, own.y, source->transform()->position().z);
        direction = SafeNormalize(own - from);
    }
    // This overwrites the template's jumpDuration, so the hop takes the constant's time whatever
    // was set there.
    jumpDuration = UNIT_DEATH_ANIMATION_TIME;
    // An enabled agent keeps steering the transform and would fight the positions written by
    // Update.
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->setEnabled(false);
    if (auto* move = GetComponent<NavMeshMove>()) move->Stop();
    initialPosition_ = own;
    targetPosition_ = own + direction * HOP_DISTANCE + engine::Vector3(0, -0.75f, 0);
    jumpTimer_ = 0;
    isWork_ = true;
    // Calls left from an earlier death are dropped before new ones are stored over their handles.
    CancelPending();
    engine::Ref<UnitDeathAnimation> self(this);
    sinkCall_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [self] {
            if (auto* d = self.get()) {
                // The handle is emptied once the call has fired, so a later CancelPending has
                // nothing stale to cancel. The self reference covers a unit destroyed during the
                // delay.
                d->sinkCall_ = {};
                engine::DOMoveY(d->transform(), d->transform()->position().y - 1, 1);
            }
        },
        SINK_DELAY));
    hideCall_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [self] {
            if (auto* d = self.get()) {
                d->hideCall_ = {};
                if (auto* view = d->viewGO.get()) view->SetActive(false);
            }
        },
        HIDE_DELAY));
    if (!material.empty())
        for (auto& r : renderers)
            if (auto* renderer = r.get()) renderer->material = engine::Materials::Get(material);
    if (auto* o = outline.get()) o->setEnabled(false);
}

void UnitDeathAnimation::GraveStep() {
    SoundManager::PlaySound("Death");
    // The hook is good for one explosion; unhooking here keeps a later one from raising the grave
    // again.
    if (auto* m = mayExplode_.get()) m->OnEndExplodeAction.Remove(this);
    graveHooked_ = false;
    if (auto* view = viewGO.get()) view->SetActive(false);
    if (auto* grave = graveObject.get()) {
        // The identity world rotation stands the grave upright even when the body it hangs on has
        // been tipped over.
        grave->transform()->setRotation(engine::Quaternion(1, 0, 0, 0));
        grave->SetActive(true);
    }
}

void UnitDeathAnimation::Update() {
    if (!isWork_) return;
    jumpTimer_ += engine::Time::deltaTime();
    if (jumpTimer_ < jumpDuration) {
        const float t = jumpTimer_ / jumpDuration;
        const engine::Vector3 line = glm::mix(initialPosition_, targetPosition_, t);
        // The sine adds an arc that is zero at both ends and highest halfway: with jumpHeight 0.75
        // and a drop of 0.75, the midpoint is 0.375 above the start.
        transform()->setPosition(line + engine::Vector3(0, std::sin(t * glm::pi<float>()) * jumpHeight, 0));
        return;
    }
    isWork_ = false;
    jumpTimer_ = 0;
}

void UnitDeathAnimation::DieFromExplosion(const engine::Vector3& origin, float force, float /*radius*/) {
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    // A kinematic body ignores forces, so this has to come before the impulse and the torque.
    body->setIsKinematic(false);
    body->setUseGravity(true);
    body->setAngularDrag(2);
    // Half a unit of lift is added to the direction away from the blast: a body level with it
    // flies about 27 degrees upwards, and one exactly at the origin goes straight up.
    const engine::Vector3 direction =
        SafeNormalize(SafeNormalize(transform()->position() - origin) + engine::Vector3(0, 0.5f, 0));
    body->AddForce(direction * force, engine::ForceMode::Impulse);
    const float x = engine::Random::Range(-20.0f, 20.0f);
    const float y = engine::Random::Range(-20.0f, 20.0f);
    const float z = engine::Random::Range(-20.0f, 20.0f);
    body->AddTorque({x, y, z}, engine::ForceMode::Impulse);
}

void UnitDeathAnimation::CancelPending() {
    sinkCall_.Cancel();
    sinkCall_ = {};
    hideCall_.Cancel();
    hideCall_ = {};
}

void UnitDeathAnimation::OnRespawn() {
    isWork_ = false;
    // A unit back within 3 s must not sink or vanish from its old death.
    CancelPending();
    if (auto* view = viewGO.get()) {
        // The view returns to its rest pose under the unit before it is shown, so no offset or
        // tilt from the death remains visible.
        view->transform()->setLocalPosition({0, 0, 0});
        view->transform()->setLocalRotation(engine::Quaternion(1, 0, 0, 0));
        view->SetActive(true);
    }
    for (auto& [r, own] : defaultMaterialInRenderer_)
        if (auto* renderer = r.get()) renderer->material = own;
    if (auto* o = outline.get()) o->setEnabled(true);
}

}  // namespace qel
