/*
 * Drives a pooled spell carrier from launch to release. Initialization replaces the state of the
 * last flight, aims the object and sets isWork_, which gates movement, unit hits and wall hits.
 * Update moves it and ends it on lifetime or loss of view; OnTriggerEnter filters colliders,
 * counts the hit, runs the callback and then applies the spell's effects. The various ends meet in
 * Release, which unhooks the target's death, hands back the carried view and returns the object to
 * the pool.
 */
#include "combat/projectiles/Projectile.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellDataExtensions.h"
#include "combat/triggers/TriggerHolder.h"
#include "combat/units/MoveBase.h"
#include "combat/views/ParticleOnHitBehaviour.h"
#include "core/pool/PrefabComponent.h"
#include "core/pool/PrefabsManager.h"
#include "core/registry/CacheComponents.h"
#include "core/sound/SoundManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Camera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace qel {

namespace {

constexpr float kVisibleCheckPeriod = 2;

// Heading around the vertical axis in degrees, with height ignored: 0 along +z and 90 along +x.
float YawTowards(const engine::Vector3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

}  // namespace

void Projectile::Awake() {
    // Kept once as the base for scaling. Scaling the current radius instead would add up over
    // repeated launches from the pool.
    if (collider) defaultColliderSize_ = collider->radius();
    else engine::Log::Error("Missing collider");
    if (wallsTriggerHolder)
        wallsTriggerHolder->OnZoneEnterAction.Add(engine::HandlerKey(this),
                                                  [this](engine::Collider* wall) { OnWallEnter(wall); });
}

void Projectile::OnDestroy() {
    if (wallsTriggerHolder) wallsTriggerHolder->OnZoneEnterAction.Remove(engine::HandlerKey(this));
    ResetPrefab();
}

void Projectile::Initialization(int spellId, const SourceData& sourceData, TargetPair target,
                                const SpellData& spellData, engine::Transform* projectileStartTransform,
                                HitCallback onHitTarget, bool isAutoTarget, engine::Vector3 targetPosition,
                                float lifeTime, int projectileIndex, HitList hittedTargets) {
    hittedTargets_ = std::move(hittedTargets);
    touched_.clear();
    spellData_ = spellData;
    isAutoTarget_ = isAutoTarget;
    spellId_ = spellId;
    sourceData_ = sourceData;
    onHitTarget_ = std::move(onHitTarget);
    projectileIndex_ = projectileIndex;
    speed_ = spellData.SpellViewData.ProjectileSpeed;
    visibleCheckTime_ = kVisibleCheckPeriod;

    if (collider) {
        // The multiplier is a share added to 1, so 0.5 turns a radius of 0.4 into 0.6. Zero
        // restores the default and so undoes the scaling of an earlier launch.
        const float multiplier = spellData.AdditionalProjectileSizeMultiplier;
        collider->setRadius(multiplier == 0 ? defaultColliderSize_ : defaultColliderSize_ * (1 + multiplier));
    }
    lifeTime_ = lifeTime;
    hasLifeTime_ = lifeTime > 0;
    // Pierce counts of 0 and 1 both mean one hit, and 3 means three. The spell's own AutoTarget
    // flag decides here, not the isAutoTarget argument.
    hitsLeft_ = spellData.AutoTarget ? 1 : (spellData.PierceCount < 2 ? 1 : spellData.PierceCount);

    Health* targetHealth = target.health.get();
    // Homing flight keeps the exact target and hooks its death. Straight flight keeps only the
    // target's side, which OnTriggerEnter compares with each unit it meets.
    if (isAutoTarget) {
        target_ = target;
        HookDeath(targetHealth);
        targetHealthType_ = HealthType::None;
    } else {
        target_ = {};
        targetHealthType_ = targetHealth ? targetHealth->HealthType() : HealthType::None;
    }
    if (glm::dot(targetPosition, targetPosition) < 1e-10f && target.collider)
        targetPosition = target.collider->transform()->position();
    if (!isAutoTarget && spellData.PositionPrediction) targetPosition += AddMoveOffset(targetHealth);
    triggered_ = false;
    spellViewData_ = spellData.SpellViewData;

    // Aim as high above the target as the start point stands above the caster's feet.
    float lift = 0;
    // A start point at height 1.5 over a caster at 0 lifts the aim for a target at height 2 to
    // 3.5.
    if (projectileStartTransform && sourceData.SourceHealth)
        lift = projectileStartTransform->position().y - sourceData.SourceHealth->transform()->position().y;
    const engine::Vector3 aim = targetPosition + engine::Vector3(0, lift, 0);
    aimPoint_ = aim;
    if (glm::length(aim - transform()->position()) > 1e-5f) transform()->LookAt(aim);
    // Turns the launch heading aside by a random angle to either side. In homing flight Update
    // then swings it back, which bends the path.
    if (spellData.ProjectileRotationSpeed != 0 && spellData.ProjectileStartRandomRotation) {
        const int turn = engine::Random::Range(10, 100);
        const float side = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
        engine::Vector3 euler = transform()->eulerAngles();
        euler.y += side * static_cast<float>(turn);
        transform()->setEulerAngles(euler);
    }

    isWork_ = true;
    if (!spellViewData_.SpellEffect.empty()) {
        if (auto* view = PrefabsManager::Instantiate(spellViewData_.SpellEffect, transform())) {
            view->transform()->setLocalPosition({0, 0, 0});
            // With glm's default order w comes first, so this is no rotation and the view faces
            // along the projectile.
            view->transform()->setLocalRotation({1, 0, 0, 0});
            spellEffect_ = view->gameObject();
        }
    }
}

engine::Vector3 Projectile::AddMoveOffset(Health* health) {
    if (!health) return {0, 0, 0};
    auto* move = CacheComponents::GetCachedComponent<MoveBase>(health->gameObject());
    if (move && move->IsMoveNow()) return {0, 0, -1};
    return {0, 0, 0};
}

// Viewport coordinates run from 0 to 1 across the screen, and a positive z lies in front of the
// camera. The sides get a margin of 0.005. Without a main camera nothing counts as visible, so a
// straight projectile ends at its next check.
bool Projectile::IsVisible(const engine::Transform* point) {
    auto* camera = engine::Camera::main();
    if (!camera || !point) return false;
    const engine::Vector3 v = camera->WorldToViewportPoint(point->position());
    return v.z > 0 && v.x > -0.005f && v.x < 1.005f && v.y > 0 && v.y < 1;
}

void Projectile::AddDeviation() { deviationAngle_ = static_cast<float>(engine::Random::Range(-30, 30)); }

void Projectile::Update() {
    if (!isWork_) return;
    const float dt = engine::Time::deltaTime();
    // A launch lifetime of zero or less means no time limit.
    if (hasLifeTime_) {
        lifeTime_ -= dt;
        if (lifeTime_ <= 0) {
            Release(true);
            return;
        }
    }
    engine::Vector3 step{0, 0, 0};
    if (isAutoTarget_) {
        auto* targetCollider = target_.collider.get();
        if (!targetCollider) {
            // The target is gone without dying: end as its death would.
            OnTargetDeath();
            return;
        }
        const engine::Vector3 d =
            targetCollider->transform()->position() + engine::Vector3(0, 1, 0) - transform()->position();
        // Without a rotation speed it heads straight for a point 1 above the target, in all three
        // axes. With one it only turns around the vertical axis, so it keeps its own height.
        if (spellData_.ProjectileRotationSpeed == 0) {
            const float length = glm::length(d);
            step = length > 1e-5f ? d / length : engine::Vector3(0, 0, 0);
        } else {
            const engine::Quaternion from = transform()->rotation();
            const engine::Quaternion to = engine::QuaternionFromEuler({0, YawTowards(d), 0});
            // The share of the remaining angle turned this frame: speed 5 at 0.02 seconds gives
            // 0.1, so 90 degrees off becomes 81. Clamping stops a long frame from turning past the
            // target.
            const float t = std::clamp(spellData_.ProjectileRotationSpeed * dt, 0.0f, 1.0f);
            const engine::Quaternion blended = glm::slerp(from, to, t);
            const float yaw = engine::EulerFromQuaternion(blended).y;
            transform()->setRotation(engine::QuaternionFromEuler({0, yaw, 0}));
            step = transform()->forward();
        }
    } else {
        // Checked only every 2 seconds, so a straight projectile may fly on unseen for up to that
        // long.
        visibleCheckTime_ -= dt;
        if (visibleCheckTime_ <= 0) {
            visibleCheckTime_ = kVisibleCheckPeriod;
            if (!IsVisible(transform())) {
                Release(true);
                return;
            }
        }
        step = transform()->forward();
    }
    transform()->setPosition(transform()->position() + step * speed_ * dt);
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    if (!isWork_) return;
    if (triggered_ && hitsLeft_ <= 0) return;
    auto* receiver = CacheComponents::GetCachedComponent<EffectReceiver>(other.gameObject());
    Health* health = receiver ? receiver->HolderHealth() : nullptr;
    if (isAutoTarget_) {
        if (target_.collider.get() != &other) return;
    } else if (!health || health->HealthType() != targetHealthType_) {
        return;
    }
    if (!receiver || !health || health->IsDeath()) return;
    // Its hit sphere and its walls sphere ride on one body, so one unit touches it twice.
    for (const auto& t : touched_)
        if (t.get() == &other) return;
    // Recorded before the volley check, so a unit refused there is also refused when its collider
    // touches again.
    touched_.emplace_back(&other);
    if (hittedTargets_) {
        // A unit this volley already hit takes nothing and uses up no hit.
        for (const auto& hit : *hittedTargets_)
            if (hit.get() == &other) return;
        hittedTargets_->emplace_back(&other);
    }
    --hitsLeft_;
    if (onHitTarget_) onHitTarget_(&other);
    triggered_ = true;
    // Unhooked before the effects are applied: if they kill this unit, its death would otherwise
    // release the projectile before the hit effect and sound below are played.
    if (hookedDeath_.get() == health) UnhookDeath();
    // The hit may have ended the volley's carrier; read the spell as it stands now.
    const SpellData data = SpellDataExtensions::GetModifiedSpellData(spellId_, sourceData_.Modificators());
    InGameAdditionalEffectData extra;
    // Index 0 keeps the default power; later projectiles of a volley use the spell's power for
    // additional targets.
    if (projectileIndex_ > 0) extra.EffectPowerPercent = data.AdditionalTargetsEffectPower;
    receiver->AddEffects(data.Effects, sourceData_, data.DontRemoveEffectOnEnd, extra);
    if (!isWork_) return;  // the effects ended this projectile (a death it was hooked to)
    if (!spellViewData_.HitEffect.empty()) {
        auto* hit = PrefabsManager::Instantiate(spellViewData_.HitEffect,
                                                spellViewData_.NeedParentHitEffect ? health->transform() : nullptr);
        if (hit)
            hit->transform()->setPosition(health->transform()->position() +
                                          engine::Vector3(0, health->UnitHeight / 2, 0));
    }
    if (!data.SpellSoundData.OnHit.empty()) {
        SoundManager::PlayOptions o;
        o.cooldawn = 0.1f;
        o.position = other.transform()->position();
        SoundManager::PlaySound(data.SpellSoundData.OnHit, o);
    }
    // With hits left the projectile stays at work and flies on through the unit.
    if (hitsLeft_ <= 0) Release(true);
}

// A wall ends the flight whatever number of hits is left. Sound and effect come from the spell as
// it was at launch, and appear at the projectile's own position.
void Projectile::OnWallEnter(engine::Collider* wall) {
    if (!isWork_ || !wall) return;
    // The walls zone rides on the projectile's body, so units reach it too: walls only.
    if (wallsTriggerHolder && !engine::LayerMask::Contains(wallsTriggerHolder->WallsLayerMask, wall->gameObject()->layer()))
        return;
    if (!spellViewData_.HitEffect.empty())
        if (auto* hit = PrefabsManager::Instantiate(spellViewData_.HitEffect))
            hit->transform()->setPosition(transform()->position());
    if (!spellData_.SpellSoundData.OnHit.empty()) {
        SoundManager::PlayOptions o;
        o.cooldawn = 0.1f;
        o.position = transform()->position();
        SoundManager::PlaySound(spellData_.SpellSoundData.OnHit, o);
    }
    Release(false);
}

void Projectile::OnTargetDeath() { Release(false); }

// Lifetime, loss of view and the last hit pass true; walls and the target's death pass false. The
// particle step must come first, because ResetPrefab returns the carried view.
void Projectile::Release(bool throughParticles) {
    if (throughParticles) ParticleOnHitBehaviour::ReleaseCarriedView(spellEffect_);
    ResetPrefab();
    PrefabsManager::Destroy(gameObject());
}

// Also run on destruction, so that no death handler still points at this object. The hit lists
// stay until the next Initialization replaces them.
void Projectile::ResetPrefab() {
    UnhookDeath();
    ParticleOnHitBehaviour::ReturnCarriedView(spellEffect_);
    isWork_ = false;
    triggered_ = false;
    target_ = {};
    onHitTarget_ = nullptr;
}

// Holds at most one hook: the old one is removed first, as UnhookDeath can only reach the health
// stored in hookedDeath_.
void Projectile::HookDeath(Health* health) {
    UnhookDeath();
    if (!health) return;
    hookedDeath_ = health;
    health->OnDeath.Add(engine::HandlerKey(this), [this](Health*) { OnTargetDeath(); });
}

void Projectile::UnhookDeath() {
    if (hookedDeath_) hookedDeath_->OnDeath.Remove(engine::HandlerKey(this));
    hookedDeath_ = nullptr;
}

}  // namespace qel
