#pragma once
// One team's trench: its standing points (under pointsParent, in hierarchy order) and the
// step graph over them. The trench manager numbers the trenches by team at battle start.
#include "engine/Event.h"
#include "engine/Object.h"

#include <vector>

namespace qel {

class OnTrenchObject;
class TrenchNavMove;
class TrenchPoint;

class Trench : public engine::Component {
public:
    int TeamId = 0;
    engine::Ref<engine::Transform> pointsParent;  // set in the scene
    engine::Ref<TrenchNavMove> navMove;           // taken from the trench's object when unset

    TrenchNavMove* TrenchNavigation() const { return navMove.get(); }
    bool IsInitialized() const { return isInitialized_; }
    // Raised at the end of Initialization.
    engine::Event<> OnInitialization;

    // Collects and sets up the points, builds the step graph, then raises OnInitialization.
    void Initialization(int teamId);
    std::vector<TrenchPoint*> GetPoints() const;

    // Ask the step graph; empty without one.
    std::vector<TrenchPoint*> ReachableWithinSteps(TrenchPoint* start, int steps) const;
    std::vector<TrenchPoint*> GetPath(TrenchPoint* start, TrenchPoint* needPoint, int moveSpeed) const;

    // Puts the object on a random point holding nothing of its type; when every point does,
    // on a random point without a personage; else logs "No places" and leaves it.
    void SetOnRandomPoint(OnTrenchObject* tObject, bool setPosition, bool setRotation);

private:
    std::vector<engine::Ref<TrenchPoint>> points_;
    bool isInitialized_ = false;
};

}  // namespace qel
