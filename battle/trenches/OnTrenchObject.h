#pragma once
// Anything that stands on a trench point (a personage, a shelter, an aim buff). The point
// keeps the list; this side only remembers which point it is on.
#include "battle/trenches/OnTrenchObjectType.h"
#include "engine/Object.h"

namespace qel {

class Health;
class TrenchPoint;

class OnTrenchObject : public engine::Component {
public:
    // Set on the object template.
    OnTrenchObjectType Type = OnTrenchObjectType::Personage;

    // The Health on the same object, taken at creation; none for objects that cannot die.
    Health* health() const { return health_.get(); }

    TrenchPoint* CurrentPoint() const { return currentPoint_.get(); }
    // Only records the point; TrenchPoint.AddObject and RemoveObject keep both sides.
    void SetPoint(TrenchPoint* point);
    // Takes the object off its point, if it has one.
    void RemoveFromPoint();

    // A dead object leaves its point.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<TrenchPoint> currentPoint_;
    engine::Ref<Health> health_;
};

}  // namespace qel
