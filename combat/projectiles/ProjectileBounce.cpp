/*
 * Runs a chain of projectiles: Initialization stores the spell and calls Launch, which sends one
 * at the current target and waits. Three things end that wait: a hit (OnHit), the target's death
 * (OnTargetDeath), or Update finding the projectile no longer working. They clear
 * currentProjectile_ and the death hook and go to NextStep, which launches again or stops.
 * bounceCount_ counts the projectiles sent, less those whose flight came to nothing.
 */
#include "combat/projectiles/ProjectileBounce.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/effects/EffectsManager.h"
#include "combat/health/Health.h"
#include "combat/projectiles/Projectile.h"
#include "combat/spells/SpellDataExtensions.h"
#include "combat/triggers/TriggerHolder.h"
#include "core/pool/PrefabComponent.h"
#include "core/pool/PrefabsManager.h"

namespace qel {

void ProjectileBounce::Awake() { triggerHolder_ = GetComponent<TriggerHolder>(); }

// The death handler captures this, so it has to be off the target before the component goes.
void ProjectileBounce::OnDestroy() { UnhookDeath(); }

void ProjectileBounce::Initialization(int spellId, const SourceData& sourceData, TargetPair target,
                                      const SpellViewData& spellViewData,
                                      engine::Transform* projectileStartTransform) {
    // A carrier back from the pool starts its chain afresh.
    UnhookDeath();
    bounceCount_ = 0;
    hittedTargets_.clear();
    currentProjectile_ = nullptr;

    projectileStartTransform_ = projectileStartTransform;
    spellId_ = spellId;
    sourceData_ = sourceData;
    spellViewData_ = spellViewData;
    spellData_ = SpellDataExtensions::GetModifiedSpellData(spellId, sourceData.Modificators());
    target_ = std::move(target);
    // Set before Launch, because a first target already dead sends Launch into ChooseNext at once.
    if (triggerHolder_) triggerHolder_->SetDistance(spellData_.SecondRadius);
    Launch();
}

void ProjectileBounce::Launch() {
    Health* health = target_.health.get();
    // bounceCount_ has not gone up yet, so a dead target costs the chain nothing.
    if (!health || health->IsDeath()) {
        NextStep();
        return;
    }
    auto* made = PrefabsManager::Instantiate(projectilePrefab);
    auto* projectile = made ? made->gameObject()->GetComponent<Projectile>() : nullptr;
    if (!projectile) {
        Stop();
        return;
    }
    projectile->transform()->setPosition(transform()->position());
    ++bounceCount_;
    HookDeath(health);
    // Stored before Initialization, so that a hit reported from inside that call is not followed
    // by a late assignment that undoes OnHit's clearing.
    currentProjectile_ = projectile;
    projectile->Initialization(spellId_, sourceData_, target_, spellData_, projectileStartTransform_.get(),
                               [this](engine::Collider* c) { OnHit(c); }, true, {0, 0, 0}, 0, bounceCount_ - 1,
                               nullptr);
}

void ProjectileBounce::Update() {
    if (!currentProjectile_) return;
    if (currentProjectile_->IsWork()) {
        // The carrier rides along, so the next projectile starts from where the last one was.
        transform()->setPosition(currentProjectile_->transform()->position());
        return;
    }
    // It ended without a hit (its target vanished, a wall): that one does not count.
    currentProjectile_ = nullptr;
    UnhookDeath();
    --bounceCount_;
    NextStep();
}

void ProjectileBounce::OnHit(engine::Collider* collider) {
    UnhookDeath();
    currentProjectile_ = nullptr;
    if (collider && !WasHit(collider)) hittedTargets_.emplace_back(collider);
    NextStep();
}

void ProjectileBounce::OnTargetDeath(Health* dead) {
    UnhookDeath();
    currentProjectile_ = nullptr;
    auto* receiver = dead ? dead->EffectReceiver() : nullptr;
    // The projectile flying at it is not counted.
    if (!receiver || !WasHit(receiver->Collider())) --bounceCount_;
    NextStep();
}

void ProjectileBounce::NextStep() {
    target_ = ChooseNext();
    if (!target_.HasHealth()) {
        Stop();
        return;
    }
    Launch();
}

TargetPair ProjectileBounce::ChooseNext() {
    // With a TargetsCount of 3 the chain goes on at counts 0, 1 and 2 and ends at 3; a miss by the
    // second projectile takes the count from 2 back to 1.
    if (bounceCount_ > spellData_.TargetsCount - 1) return {};
    if (!triggerHolder_) return {};
    auto candidates = triggerHolder_->GetTriggersHealths(true, 0, TriggerZoneType::Circle);
    auto choice = EffectsManager::GetTarget(spellData_, sourceData_.HealthType, candidates,
                                            sourceData_.SourceHealth.get());
    if (!choice || !choice->IsAvailableTarget() || !choice->Targets()) return {};
    for (const auto& pair : *choice->Targets())
        if (pair.collider && !WasHit(pair.collider.get())) return pair;
    return {};
}

void ProjectileBounce::Stop() {
    target_ = {};
    currentProjectile_ = nullptr;
    // A carrier returned to its pool need not be destroyed, so the hook is removed here and not
    // left to OnDestroy.
    UnhookDeath();
    PrefabsManager::Destroy(gameObject());
}

void ProjectileBounce::HookDeath(Health* health) {
    UnhookDeath();
    if (!health) return;
    hookedDeath_ = health;
    health->OnDeath.Add(engine::HandlerKey(this), [this](Health* dead) { OnTargetDeath(dead); });
}

void ProjectileBounce::UnhookDeath() {
    if (hookedDeath_) hookedDeath_->OnDeath.Remove(engine::HandlerKey(this));
    hookedDeath_ = nullptr;
}

bool ProjectileBounce::WasHit(const engine::Collider* collider) const {
    for (const auto& c : hittedTargets_)
        if (c.get() == collider) return true;
    return false;
}

}  // namespace qel
