#pragma once
// The level's navigation mesh and its queries. Each scene that holds walkable geometry
// (NavMeshSource components) gets its own mesh, built from those sources the first time
// anything asks after they changed (a level is thus built when it loads), and dropped when
// the scene unloads. The static queries answer on the mesh of the newest loaded scene that
// has one. Callers: trench graphs, unit movers, jumps, agents.
#include "engine/Object.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // reaches the requested end
    PathPartial,   // ends at the reachable point nearest to the requested end
    PathInvalid,   // no start or end on the mesh: no corners
};

class NavMeshPath {
public:
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    // Start, turning points, end; empty when invalid.
    std::vector<Vector3> corners;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // Sum of the distances between consecutive corners; 0 with fewer than two.
    float Length() const;
};

struct NavMeshHit {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = std::numeric_limits<float>::infinity();
    int mask = 0;  // the polygon's area flag (1 << area)
    bool hit = false;
};

// How geometry becomes a mesh. The defaults suit personage-sized walkers in trenches:
// a 0.1 grid keeps step distances within a few centimetres.
struct NavMeshBuildSettings {
    float cellSize = 0.1f;
    float cellHeight = 0.02f;  // mesh heights within about 0.02 of the floor
    float agentRadius = 0.3f;   // walkable area keeps this far from walls and edges
    float agentHeight = 1.8f;   // headroom needed
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float minRegionArea = 0.25f;  // square units; smaller separate pieces are dropped
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int MaxAreas = 16;  // areas 0..15; area a answers the mask bit 1 << a

    // The nearest mesh point within maxDistance of source, on the areas of areaMask. Looks in
    // a box of half extents (d, d, d) and rejects a point farther than d.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);

    // A path between the mesh points nearest to both ends (within QueryExtents). Complete only
    // when the search reached the end's polygon and the last corner lies within 0.05 of target.
    // Answers whether any path (complete or partial) was found.
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);

    // Walks the mesh surface from source towards target. True when an edge of the mesh (or
    // of the allowed areas) stops it; hit.position is then the edge point. A source off the
    // mesh hits at once, at the source.
    static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);

    // How far from the mesh path ends and ray starts may lie (half extents).
    static Vector3 QueryExtents();

    static bool HasMesh();
    static std::size_t PolygonCount();

    // Builds the scene's mesh now from its enabled sources (normally done on demand).
    // False when the scene has no walkable geometry.
    static bool Build(Scene scene);
    // Applies to meshes built from now on.
    static void SetBuildSettings(const NavMeshBuildSettings& settings);
    static const NavMeshBuildSettings& BuildSettings();
};

}  // namespace engine
