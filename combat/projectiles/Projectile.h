#pragma once
// Stand-in until projectiles land: flies straight to its aim point (or homes on its target)
// at the spell's speed and hits the target unit on arrival.
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellDataExtensions.h"
#include "combat/targets/SpellTarget.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Object.h"
#include "engine/Time.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace qel {

class Projectile : public engine::Component {
public:
    using HitList = std::shared_ptr<std::vector<engine::Ref<Health>>>;

    void Initialization(int spellId, const SourceData& sourceData, TargetPair target, const SpellData& spellData,
                        engine::Transform* /*projectileStartTransform*/, std::function<void(Health*)> onHitTarget,
                        bool isAutoTarget, engine::Vector3 targetPosition, float /*lifeTime*/, int projectileIndex,
                        HitList hittedTargets) {
        spellId_ = spellId;
        sourceData_ = sourceData;
        target_ = target;
        spellData_ = spellData;
        onHit_ = std::move(onHitTarget);
        homing_ = isAutoTarget;
        index_ = projectileIndex;
        hits_ = std::move(hittedTargets);
        if (glm::dot(targetPosition, targetPosition) < 1e-10f && target.collider)
            targetPosition = target.collider->transform()->position();
        aim_ = targetPosition;
        if (glm::length(aim_ - transform()->position()) > 1e-5f) transform()->LookAt(aim_);
        live_ = true;
    }
    engine::Vector3 AimPoint() const { return aim_; }
    int ProjectileIndex() const { return index_; }

    void Update() override {
        if (!live_) return;
        if (homing_ && target_.collider) aim_ = target_.collider->transform()->position();
        engine::Vector3 to = aim_ - transform()->position();
        float step = spellData_.SpellViewData.ProjectileSpeed * engine::Time::deltaTime();
        if (glm::length(to) > step && spellData_.SpellViewData.ProjectileSpeed > 0) {
            transform()->setPosition(transform()->position() + glm::normalize(to) * step);
            return;
        }
        live_ = false;
        Health* h = target_.health.get();
        if (h && !h->IsDeath() && h->EffectReceiver()) {
            InGameAdditionalEffectData power;
            if (index_ > 0) power.EffectPowerPercent = spellData_.AdditionalTargetsEffectPower;
            h->EffectReceiver()->AddEffects(spellData_.Effects, sourceData_, spellData_.DontRemoveEffectOnEnd, power);
            if (onHit_) onHit_(h);
        }
        PrefabsManager::Destroy(gameObject());
    }

private:
    int spellId_ = 0;
    SourceData sourceData_;
    TargetPair target_;
    SpellData spellData_;
    std::function<void(Health*)> onHit_;
    bool homing_ = false;
    int index_ = 0;
    HitList hits_;
    engine::Vector3 aim_{0, 0, 0};
    bool live_ = false;
};

}  // namespace qel
