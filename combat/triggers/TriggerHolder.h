#pragma once
// How casters, auras, zones and bouncing projectiles find their candidates: an overlap
// sphere around the holder narrowed by cone, minimum distance and line of sight, ordered by
// up to three keys. Units of every side come back; choosing among them is the caller's.
// The same component is a trigger zone that keeps what is inside it.
#include "combat/targets/SpellTarget.h"
#include "combat/triggers/TriggerZoneType.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/physics/Collision.h"

#include <functional>
#include <vector>

namespace qel {

class Health;

class TriggerHolder : public engine::Component, public engine::ITriggerReceiver {
public:
    static constexpr int MAX_COLLIDERS_COUNT = 30;
    static constexpr float kTriggerTime = 0.05f;

    float radius = 6;
    bool onlyActions = false;  // relays zone events only: no collider, no list
    int LayerMask = ~0;  // every layer until the template narrows it
    int WallsLayerMask = 0;

    engine::Event<engine::Collider*> OnZoneEnterAction;
    engine::Event<engine::Collider*> OnZoneStayAction;
    engine::Event<engine::Collider*> OnZoneExitAction;

    // A fresh list on every call. customRadius exactly 0 means `radius`. Colliders whose
    // object has no effect receiver with a health are left out.
    std::vector<TargetPair> GetTriggersHealths(bool orderByDistance, float customRadius = 0,
                                               TriggerZoneType zoneType = TriggerZoneType::Circle,
                                               engine::Vector3 forward = {0, 0, 0}, float angle = 0,
                                               const Health* ignoredHealth = nullptr,
                                               bool orderByHealthPercent = false,
                                               bool orderByInBattleCondition = false, bool checkWalls = false,
                                               float startFromRadius = 0);

    void SetDistance(float value);
    // Opens the zone for a short window, then hands over what entered and closes it.
    using ColliderList = std::vector<engine::Ref<engine::Collider>>;
    void Activate(std::function<void(const ColliderList&)> onComplete);
    void Activate();
    void Deactivate();
    const ColliderList& GetTriggers() const { return triggers_; }
    const ColliderList& TriggeredColliders() const { return triggeredColliders_; }
    float LastRadius() const { return lastRadius_; }
    engine::Collider* Col() const { return col_.get(); }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool BehindWall(const engine::Vector3& from, const engine::Vector3& colliderPosition) const;

    engine::Routine OpenFor(std::function<void(const ColliderList&)> onComplete);

    engine::Ref<engine::Collider> col_;
    ColliderList triggers_;
    ColliderList triggeredColliders_ = ColliderList(MAX_COLLIDERS_COUNT);
    float lastRadius_ = 0;
};

}  // namespace qel
