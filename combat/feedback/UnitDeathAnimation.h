#pragma once
// Stages a unit's death: the body hops 3 away from whatever hit it last and 0.75 down in
// 1 s, sinks 1 more from 2 s to 3 s and is hidden at 3 s; its renderers take the death
// material, the outline goes off, the grave is raised once a flung body has come to rest,
// a particle burst and the death sound play. A respawn brings the look back and cancels
// what a death still had pending. Bound to scene events; nothing in code calls it.
#include "core/delay/DelayCallManager.h"
#include "engine/Object.h"
#include "engine/render/Renderers.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Outline;
}  // namespace engine

namespace qel {

class Health;
class MayExplode;

class UnitDeathAnimation : public engine::Component {
public:
    static constexpr float UNIT_DEATH_ANIMATION_TIME = 1.0f;
    static constexpr const char* PARTICLE_PREFAB = "781708957184";
    static constexpr float HOP_DISTANCE = 3.0f;
    static constexpr float SINK_DELAY = 2.0f;
    static constexpr float HIDE_DELAY = 3.0f;

    // Template values.
    bool needParticle = false;
    std::string deathSound;
    bool needDeathAnimation = true;
    engine::Ref<engine::GameObject> viewGO;
    std::string material;  // the death material's name
    std::vector<engine::Ref<engine::Renderer>> renderers;
    float jumpHeight = 0.75f;
    float jumpDuration = 0.75f;
    engine::Ref<engine::Outline> outline;
    engine::Ref<engine::GameObject> graveObject;

    void StartAnimation();
    void DieFromExplosion(const engine::Vector3& explosionOrigin, float explosionForce, float explosionRadius);
    void OnRespawn();
    void OnChangeHealth(float count, engine::GameObject* own, engine::GameObject* source);
    bool IsWork() const { return isWork_; }
    engine::Vector3 TargetPosition() const { return targetPosition_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DeathSequence();
    void GraveStep();
    void CancelPending();

    engine::Ref<::qel::Health> health_;
    engine::Ref<MayExplode> mayExplode_;
    engine::Ref<engine::GameObject> lastDamageSource_;
    std::vector<std::pair<engine::Ref<engine::Renderer>, engine::Material>> defaultMaterialInRenderer_;
    engine::Vector3 initialPosition_{0, 0, 0};
    engine::Vector3 targetPosition_{0, 0, 0};
    float jumpTimer_ = 0;
    bool isWork_ = false;
    bool graveHooked_ = false;
    DelayCallManager::DelayCallData sinkCall_;
    DelayCallManager::DelayCallData hideCall_;
};

}  // namespace qel
