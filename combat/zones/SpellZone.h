#pragma once
// An area on the ground that applies a spell's effects to the units inside: once when it
// becomes active and then every period for its duration. It shows its area from the moment
// it is placed, counts down its activation delay, and ends with its source. Pooled: the
// next use starts again with SetParameters.
#include "combat/health/SourceData.h"
#include "core/data/CombatRecords.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace qel {

class EffectReceiver;
class Health;
class TriggerHolder;

class SpellZone : public engine::Component {
public:
    // Set on the template.
    engine::Ref<engine::SpriteRenderer> circleZone;
    engine::Ref<engine::SpriteRenderer> coneZone;
    engine::Ref<engine::GameObject> viewsContainer;
    engine::Ref<::qel::TriggerHolder> triggerHolder;
    engine::Ref<engine::TextMesh> timerText;

    void SetParameters(int spellId, const SourceData& sourceData, const SpellData& spellData);
    // Does nothing once the zone has ended: a carrier or a late call must not revive it.
    void ActivateZone(bool ignoreDelay);
    void DestroyZone();

    engine::Vector3 NeedPosition() const { return needPosition_; }
    bool IsDestroyed() const { return isDestroyed_; }
    bool IsActive() const { return leftDuration_ > 0; }
    int SpellId() const { return spellId_; }
    // The two sector cuts of the cone view, in degrees each side.
    float ConeArc1() const { return coneArc1_; }
    float ConeArc2() const { return coneArc2_; }
    int TickCount() const { return tickCount_; }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SetZoneView();
    void Tick();
    void UnhookSource();
    void CancelDelayedActivation();
    void ReleaseZoneEffect();

    engine::Ref<engine::GameObject> zoneEffect_;
    engine::Vector3 onZoneCreateForward_{0, 0, 0};
    std::vector<engine::Ref<EffectReceiver>> hitedTargets_;
    bool oneHit_ = false;
    engine::Vector3 needPosition_{0, 0, 0};
    SourceData sourceData_;
    engine::Ref<Health> hookedSource_;
    SpellData spellData_;
    int spellId_ = 0;
    float currentTickTime_ = 0;
    float leftDuration_ = 0;
    bool isDestroyed_ = true;
    int delayedActivation_ = -1;
    float leftActivationDelay_ = 0;
    float coneArc1_ = 0;
    float coneArc2_ = 0;
    int tickCount_ = 0;
};

}  // namespace qel
