/*
 * Holds local triangles with an area and a walkable flag, and hands them out in world space when
 * the scene's NavWorld builds its mesh. Enabling registers the source there, and the setters
 * report through Changed, which marks the mesh for a rebuild rather than building at once.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"

#include <algorithm>

namespace engine {

void NavMeshSource::SetBox(const Vector3& center, const Vector3& size) {
    // abs keeps the faces wound outwards for negative sizes. Bits 0, 1 and 2 of i pick the sign on
    // x, y and z: corner 6 is (-x, +y, +z).
    const Vector3 h = glm::abs(size) * 0.5f;
    vertices_.clear();
    for (int i = 0; i < 8; ++i)
        vertices_.push_back(center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    // Faces wound outwards (cross(b - a, c - a) along the outward normal).
    indices_ = {2, 6, 7, 2, 7, 3,   // top    (+y)
                0, 1, 5, 0, 5, 4,   // bottom (-y)
                1, 3, 7, 1, 7, 5,   // +x
                0, 4, 6, 0, 6, 2,   // -x
                4, 5, 7, 4, 7, 6,   // +z
                0, 2, 3, 0, 3, 1};  // -z
    Changed();
}

void NavMeshSource::SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
    const int n = static_cast<int>(vertices.size());
    // One bad index empties the whole source, so stored indices stay within vertices_ and
    // AppendWorldTriangles can read without checks.
    if (indices.size() % 3 != 0 ||
        std::any_of(indices.begin(), indices.end(), [&](int i) { return i < 0 || i >= n; })) {
        Log::Error("NavMeshSource '{}': bad triangle indices", gameObject()->name());
        vertices.clear();
        indices.clear();
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    Changed();
}

void NavMeshSource::setArea(int area) {
    area_ = std::clamp(area, 0, NavMesh::MaxAreas - 1);
    Changed();
}

void NavMeshSource::setWalkable(bool on) {
    walkable_ = on;
    Changed();
}

void NavMeshSource::AppendWorldTriangles(std::vector<Vector3>& out) const {
    const glm::mat4 m = gameObject()->transform()->localToWorldMatrix();
    for (int i : indices_) out.push_back(Vector3(m * Vector4(vertices_[static_cast<std::size_t>(i)], 1.0f)));
}

void NavMeshSource::OnEnable() { NavWorld::ForScene(gameObject()->scene().handle).AddSource(this); }

void NavMeshSource::OnDisable() {
    if (auto* w = NavWorld::Find(gameObject()->scene().handle)) w->RemoveSource(this);
}

void NavMeshSource::Changed() const {
    // A disabled source is not in the world's list, and enabling it marks the mesh dirty anyway.
    if (!isActiveAndEnabled()) return;
    if (auto* w = NavWorld::Find(gameObject()->scene().handle)) w->MarkDirty();
}

}  // namespace engine
