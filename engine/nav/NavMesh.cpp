/*
 * Answers the static navigation queries by passing them to the current NavWorld, and gives each a
 * defined failure result when there is none. Building instead addresses the world of a given
 * scene, and the settings are shared by all of them.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavWorld.h"

namespace engine {

float NavMeshPath::Length() const {
    float total = 0;
    // Starting at 1 makes empty and single-corner paths give 0. Corners (0,0,0), (3,0,0), (3,0,4)
    // give 3 + 4 = 7.
    for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    auto* w = NavWorld::Current();
    if (!w) {
        hit = NavMeshHit{};
        return false;
    }
    return w->SamplePosition(source, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    auto* w = NavWorld::Current();
    if (!w) {
        // A reused path would otherwise keep the corners of an earlier query.
        path.ClearCorners();
        return false;
    }
    return w->CalculatePath(source, target, areaMask, path);
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    auto* w = NavWorld::Current();
    // Without a mesh the ray counts as blocked at its start, so callers do not take the way as
    // clear.
    if (!w) {
        hit = NavMeshHit{};
        hit.position = source;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    return w->Raycast(source, target, hit, areaMask);
}

Vector3 NavMesh::QueryExtents() { return Vector3(1.0f, 2.0f, 1.0f); }

bool NavMesh::HasMesh() { return NavWorld::Current() != nullptr; }

std::size_t NavMesh::PolygonCount() {
    auto* w = NavWorld::Current();
    return w ? w->polygonCount() : 0;
}

bool NavMesh::Build(Scene scene) { return NavWorld::ForScene(scene.handle).Rebuild(); }

void NavMesh::SetBuildSettings(const NavMeshBuildSettings& settings) { NavWorld::Settings() = settings; }

const NavMeshBuildSettings& NavMesh::BuildSettings() { return NavWorld::Settings(); }

}  // namespace engine
