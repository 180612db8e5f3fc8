#pragma once
// The step graph of a trench over the walkable navigation mesh: two points are one step
// apart when a complete mesh path of at most stepLength x (1 + tolerance) joins them. Every
// query walks neighbour lists in the order of the trench's point list, which fixes all
// tie-breaks. Points that miss the mesh take no part.
#include "engine/Object.h"
#include "engine/nav/NavMesh.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace qel {

class TrenchPoint;

class TrenchNavMove : public engine::Component {
public:
    float stepLength = 2;
    float tolerance = 0.25f;
    float pruneMultiplier = 4;   // pairs farther apart than this many steps are not tried
    float sampleMaxDist = 0.8f;  // how far a point may lie from the mesh
    int areaMask = engine::NavMesh::AllAreas;
    bool drawEdges = false;  // scene editor only

    bool HasGraph() const { return hasGraph_; }

    void Rebuild(const std::vector<TrenchPoint*>& points);
    // Again, from the points of the last build.
    void Rebuild();
    void ClearGraph();

    // A copy of the point's neighbour list (empty for a point outside the graph).
    std::vector<TrenchPoint*> Neighbors1Step(TrenchPoint* p) const;
    // Every point within `steps` steps, without the start, in breadth-first order.
    std::vector<TrenchPoint*> ReachableWithinSteps(TrenchPoint* start, int steps) const;
    // The points after `from` up to `to` along a fewest-steps route; empty beyond maxSteps.
    std::vector<TrenchPoint*> ShortestPath(TrenchPoint* from, TrenchPoint* to, int maxSteps) const;
    // Within stepBudget steps: the route to `to`, else to the visited point nearest to it
    // along the ground; empty when none is nearer than `from`.
    std::vector<TrenchPoint*> ShortestPathCapped(TrenchPoint* from, TrenchPoint* to, int stepBudget) const;
    // 0 for the same point, -1 without a graph, a null end or beyond maxSteps.
    int StepsBetween(TrenchPoint* from, TrenchPoint* to, int maxSteps) const;
    // The walking distance between two points, or the straight one plus 1,000,000 when no
    // complete path joins them.
    float ScoreToTarget(TrenchPoint* a, TrenchPoint* b) const;
    // The nearest point in a straight line; the first of equals; null without points.
    TrenchPoint* NearestPointTo(const engine::Vector3& position) const;

    static float PathLength(const engine::NavMeshPath& path);

private:
    int IndexOf(const TrenchPoint* p) const;
    engine::Vector3 PositionOf(int i) const;
    // Breadth-first from start for at most maxLayers layers, neighbours in point order:
    // visit(discoverer, point, layer) sees each point once, when first met, and answers
    // true to stop.
    template <class Visit>
    void Walk(int start, int maxLayers, Visit&& visit) const;
    // The route after `from` up to `to`, following each point's discoverer back.
    std::vector<TrenchPoint*> PathTo(const std::vector<int>& parents, int from, int to) const;

    std::vector<engine::Ref<TrenchPoint>> points_;
    std::vector<std::vector<int>> adj_;                 // by point index, in point order
    std::vector<std::optional<engine::Vector3>> navPos_;  // snapped positions of valid points
    std::unordered_map<const TrenchPoint*, int> index_;   // lookup only, never walked
    mutable engine::NavMeshPath path_;
    bool hasGraph_ = false;
};

}  // namespace qel
