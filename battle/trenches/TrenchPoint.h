#pragma once
// One standing point of a trench, laid out in the level scene. It keeps what stands on it
// (personages, shelters, buffs), can be highlighted for a tap, marked closed to walking,
// and remembers the last shot thrown from it for the slingshot.
#include "battle/trenches/OnTrenchObjectType.h"
#include "combat/health/IAbilityTarget.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <vector>

namespace qel {

class MayExplode;
class OnTrenchObject;
class Trench;

class TrenchPoint : public engine::Component, public IAbilityTarget {
public:
    // Set in the scene.
    float defaultEfficiency = 0;  // the AI's base value for standing here
    bool blockMove = false;       // counts as holding a personage: nobody walks or is placed here
    int testMove = 0;             // scene editor only: shows the points reachable in this many steps
    engine::Ref<engine::Component> testClickCollider;  // enabled only while highlighted
    engine::Ref<engine::GameObject> testHighlight;
    std::vector<engine::Ref<MayExplode>> barricades;  // each leaves the list when it explodes

    // The copy of the last shot thrown from here.
    std::vector<engine::Vector3> lastPositions;
    float lastPower = 0;
    engine::Vector3 lastExplosivePoint{0, 0, 0};

    // Raised when an object is put on or taken off any point.
    static engine::Event<OnTrenchObject*>& OnAddObject();
    static engine::Event<OnTrenchObject*>& OnRemoveObject();

    ::qel::Trench* Trench() const { return trench_.get(); }
    const std::vector<engine::Ref<OnTrenchObject>>& ObjectsOnTrench() const { return objectsOnTrench_; }
    float DefaultEfficiency() const { return defaultEfficiency; }
    bool HasBarricade() const { return !barricades.empty(); }
    bool IsHighlightNow() const { return isHighlightNow_; }
    bool IsHighlighted() const override { return isHighlighted_; }
    void SetIsHighlighted(bool value) override { isHighlighted_ = value; }

    // Called by the trench: takes up the objects already standing on or below the point,
    // without moving them, and hides the highlight.
    void Initialization(::qel::Trench* trench);
    // Moves an object here from wherever it stood; with setPosition it is put on the point
    // (a personage's agent is off during the move), with setRotation it faces the point's way.
    void AddObject(OnTrenchObject* tObject, bool setPosition, bool setRotation);
    void RemoveObject(OnTrenchObject* tObject);
    // For Personage, a blockMove point always answers true.
    bool ContainsType(OnTrenchObjectType type) const;
    void Highlight(bool isShow);
    void AbilityHighlight(bool isHighlight) override;
    // A tap on the highlighted point.
    void OnClick();

    void SaveLastShot(std::vector<engine::Vector3> positions, float power, const engine::Vector3& explosivePoint);
    struct LastShot {
        std::vector<engine::Vector3> positions;
        float power = 0;
        engine::Vector3 explosivePoint{0, 0, 0};
    };
    LastShot ShowLastShot() const;

    void OnDestroy() override;

private:
    void UnhookBarricades();

    engine::Ref<::qel::Trench> trench_;
    std::vector<engine::Ref<OnTrenchObject>> objectsOnTrench_;
    bool isHighlightNow_ = false;
    bool isHighlighted_ = false;
};

}  // namespace qel
