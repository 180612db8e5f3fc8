#pragma once
// A flying spell carrier. Straight: it flies along its launch direction and hits units of
// the side it was launched at, up to its pierce count. Homing: it chases one unit, hits
// only it, and ends with its death or destruction. Every end returns it to the pool.
#include "combat/health/SourceData.h"
#include "combat/targets/SpellTarget.h"
#include "core/data/CombatRecords.h"
#include "engine/Object.h"
#include "engine/physics/Collision.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class SphereCollider;
}

namespace qel {

class Health;
class TriggerHolder;

class Projectile : public engine::Component, public engine::ITriggerReceiver {
public:
    // The colliders one volley has hit, shared by its projectiles.
    using HitList = std::shared_ptr<std::vector<engine::Ref<engine::Collider>>>;
    using HitCallback = std::function<void(engine::Collider*)>;

    // Set on the template.
    engine::Ref<engine::SphereCollider> collider;
    engine::Ref<TriggerHolder> wallsTriggerHolder;

    // A target position of (0, 0, 0) means the target collider's position.
    void Initialization(int spellId, const SourceData& sourceData, TargetPair target, const SpellData& spellData,
                        engine::Transform* projectileStartTransform, HitCallback onHitTarget, bool isAutoTarget,
                        engine::Vector3 targetPosition, float lifeTime, int projectileIndex, HitList hittedTargets);

    // The world's backward axis for a unit that walks now, else nothing.
    static engine::Vector3 AddMoveOffset(Health* health);
    static bool IsVisible(const engine::Transform* point);
    void AddDeviation();

    bool IsWork() const { return isWork_; }
    // Where it was aimed at launch.
    engine::Vector3 AimPoint() const { return aimPoint_; }
    int ProjectileIndex() const { return projectileIndex_; }
    int HitsLeft() const { return hitsLeft_; }
    float Speed() const { return speed_; }
    float DefaultColliderSize() const { return defaultColliderSize_; }
    engine::GameObject* SpellEffect() const { return spellEffect_.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnWallEnter(engine::Collider* wall);
    void OnTargetDeath();
    void Release(bool throughParticles);
    void ResetPrefab();
    void HookDeath(Health* health);
    void UnhookDeath();

    float defaultColliderSize_ = 0;
    int spellId_ = 0;
    SourceData sourceData_;
    TargetPair target_;
    HealthType targetHealthType_ = HealthType::None;
    float speed_ = 30;
    bool triggered_ = false;
    float deviationAngle_ = 0;
    SpellData spellData_;
    SpellViewData spellViewData_;
    HitCallback onHitTarget_;
    bool isWork_ = false;
    engine::Ref<engine::GameObject> spellEffect_;
    bool isAutoTarget_ = false;
    float visibleCheckTime_ = 2;
    bool hasLifeTime_ = false;
    float lifeTime_ = 0;
    int projectileIndex_ = 0;
    HitList hittedTargets_;
    std::vector<engine::Ref<engine::Collider>> touched_;
    int hitsLeft_ = 0;
    engine::Ref<Health> hookedDeath_;
    engine::Vector3 aimPoint_{0, 0, 0};
};

}  // namespace qel
