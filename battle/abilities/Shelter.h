#pragma once
// The barricade a build ability puts on a trench point: it stands on the point as a
// shelter, closes during the other team's turns, shows an enemy shelter's bar on the
// player's turns, and breaks into pieces when it dies.
#include "engine/Object.h"

namespace engine {
class Animator;
class ParticleSystem;
}

namespace qel {

class CharacteristicsPowerMultiplier;
class Health;
class HealthBarColor;
class InGamePersonage;
class OnTrenchObject;
class TrenchPoint;

class Shelter : public engine::Component {
public:
    static constexpr float PiecesLifetime = 5;

    // Set on the template or in the scene.
    engine::Ref<TrenchPoint> currentTrenchPoint;  // a shelter placed in the scene stands here
    engine::Ref<engine::ParticleSystem> onBuildParticle;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> partsGO;
    engine::Ref<HealthBarColor> healthBar;
    engine::Ref<CharacteristicsPowerMultiplier> powerMultiplier;

    int TeamId() const { return teamId_; }
    bool IsInitialized() const { return isInitialized_; }
    bool IsClosed() const { return isClosed_; }

    // Once: stands on the point as its shelter, with the power as multiplier.
    void Initialization(TrenchPoint* point, float power);

    void Start() override;
    void OnDestroy() override;

private:
    void OnTurnStart(InGamePersonage* personage);
    void OnDeath();

    engine::Ref<OnTrenchObject> onTrenchObject_;
    engine::Ref<Health> health_;
    int teamId_ = 0;
    bool isInitialized_ = false;
    bool turnHooked_ = false;
    bool isClosed_ = false;
};

}  // namespace qel
