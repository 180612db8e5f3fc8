/*
 * Gathers a team's points from the scene and then acts as the front for them: placing goes through
 * the points' own ContainsType and AddObject, while walking questions go to the step graph.
 * Initialization must run first, since until then the point list is empty and GetPoints returns
 * nothing. Running it again starts over from the scene.
 */
#include "battle/trenches/Trench.h"

#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace qel {

void Trench::Initialization(int teamId) {
    TeamId = teamId;
    points_.clear();
    if (auto* parent = pointsParent.get())
        for (auto* p : parent->gameObject()->GetComponentsInChildren<TrenchPoint>()) points_.push_back(p);
    for (auto& p : points_) p->Initialization(this);
    if (!navMove) navMove = GetComponent<TrenchNavMove>();
    // Needs the points gathered above. Without a graph component the trench still counts as
    // initialised, and its path queries answer empty.
    if (auto* nav = navMove.get()) nav->Rebuild(GetPoints());
    isInitialized_ = true;
    OnInitialization.Invoke();
}

std::vector<TrenchPoint*> Trench::GetPoints() const {
    std::vector<TrenchPoint*> out;
    for (auto& p : points_)
        if (p) out.push_back(p.get());
    return out;
}

std::vector<TrenchPoint*> Trench::ReachableWithinSteps(TrenchPoint* start, int steps) const {
    auto* nav = navMove.get();
    return nav ? nav->ReachableWithinSteps(start, steps) : std::vector<TrenchPoint*>{};
}

// moveSpeed is a budget in steps, so the path may stop short of needPoint.
std::vector<TrenchPoint*> Trench::GetPath(TrenchPoint* start, TrenchPoint* needPoint, int moveSpeed) const {
    auto* nav = navMove.get();
    return nav ? nav->ShortestPathCapped(start, needPoint, moveSpeed) : std::vector<TrenchPoint*>{};
}

void Trench::SetOnRandomPoint(OnTrenchObject* tObject, bool setPosition, bool setRotation) {
    if (!tObject) return;
    const auto points = GetPoints();
    // For a personage, ContainsType also rules out closed points, so they come up only in the
    // second pass.
    std::vector<TrenchPoint*> candidates;
    for (auto* p : points)
        if (!p->ContainsType(tObject->Type)) candidates.push_back(p);
    if (candidates.empty()) {
        engine::Log::Warning("Free places is blocked");
        // Looks at the objects alone, so a blockMove point can take one here.
        for (auto* p : points) {
            bool personage = false;
            for (auto& o : p->ObjectsOnTrench())
                if (o && o->Type == OnTrenchObjectType::Personage) personage = true;
            if (!personage) candidates.push_back(p);
        }
    }
    if (candidates.empty()) {
        engine::Log::Warning("No places");
        return;
    }
    // Range leaves out its upper bound: three candidates give an index of 0, 1 or 2.
    auto* chosen = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    chosen->AddObject(tObject, setPosition, setRotation);
}

}  // namespace qel
