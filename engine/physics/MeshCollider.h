#pragma once
// A triangle mesh in the object's local space. Static or on a kinematic body only: a
// dynamic body treats it as touching nothing.
#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ColliderKind::Mesh) {}
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    // Three indices a triangle; a trailing partial triangle or an index out of range is dropped.
    void SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> triangles);

private:
    std::vector<Vector3> vertices_;
    std::vector<std::uint32_t> triangles_;
};

}  // namespace engine
