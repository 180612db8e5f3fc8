#pragma once
// Geometry a level builder marks for the navigation mesh: a box or a triangle list in the
// object's local space, with an area and a walkable flag. Upward faces of a walkable source
// (within the build's slope) become mesh; a source that is not walkable only blocks (walls,
// props). Enabling, disabling or destroying a source has its scene's mesh rebuilt on next use.
#include "engine/Object.h"

#include <vector>

namespace engine {

class NavMeshSource : public Component {
public:
    // A box around center (local space) of the given full size; replaces any triangles.
    void SetBox(const Vector3& center, const Vector3& size);
    // Triangles in local space, three indices each; a face is upward when
    // cross(b - a, c - a) points up. Replaces any box.
    void SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);

    // Area 0..15 (0 by default): queries and agents choose areas by the mask bit 1 << area.
    int area() const { return area_; }
    void setArea(int area);
    bool walkable() const { return walkable_; }
    void setWalkable(bool on);

    // World-space triangles, three vertices each, as the mesh build reads them.
    void AppendWorldTriangles(std::vector<Vector3>& out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed() const;

    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    int area_ = 0;
    bool walkable_ = true;
};

}  // namespace engine
