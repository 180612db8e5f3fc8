#pragma once
// An invisible carrier that sends homing projectiles one after another, each at a unit near
// the last hit that the chain has not hit yet, until the spell's target count is used up.
// Pooled: every Initialization starts a fresh chain.
#include "combat/health/SourceData.h"
#include "combat/targets/SpellTarget.h"
#include "core/data/CombatRecords.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace qel {

class Health;
class Projectile;
class TriggerHolder;

class ProjectileBounce : public engine::Component {
public:
    std::string projectilePrefab;  // the chain's projectile template, set on the template

    void Initialization(int spellId, const SourceData& sourceData, TargetPair target,
                        const SpellViewData& spellViewData, engine::Transform* projectileStartTransform);

    int BounceCount() const { return bounceCount_; }
    const std::vector<engine::Ref<engine::Collider>>& HittedTargets() const { return hittedTargets_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Launch();
    void OnHit(engine::Collider* collider);
    void OnTargetDeath(Health* dead);
    void NextStep();
    TargetPair ChooseNext();
    void Stop();
    void HookDeath(Health* health);
    void UnhookDeath();
    bool WasHit(const engine::Collider* collider) const;

    engine::Ref<TriggerHolder> triggerHolder_;
    int spellId_ = 0;
    SourceData sourceData_;
    TargetPair target_;
    std::vector<engine::Ref<engine::Collider>> hittedTargets_;
    SpellViewData spellViewData_;
    SpellData spellData_;
    int bounceCount_ = 0;
    engine::Ref<Projectile> currentProjectile_;
    engine::Ref<engine::Transform> projectileStartTransform_;
    engine::Ref<Health> hookedDeath_;
};

}  // namespace qel
