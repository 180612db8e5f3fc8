#pragma once
// Exact geometry of collider shapes in world space: closest points, ray hits and sphere
// overlaps. Queries use it on the candidates the broadphase gives.
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::detail {

struct WorldShape {
    ColliderKind kind = ColliderKind::Box;
    Vector3 center{0, 0, 0};         // world
    Quaternion rotation{1, 0, 0, 0};  // world
    Vector3 halfExtents{0, 0, 0};    // box, scaled
    float radius = 0;                // sphere and capsule, scaled
    Vector3 axis{0, 1, 0};           // capsule, world, unit
    float halfSegment = 0;           // capsule: half the distance between the cap centres
    glm::mat4 toWorld{1.0f};         // mesh
    const std::vector<Vector3>* vertices = nullptr;
    const std::vector<std::uint32_t>* indices = nullptr;
    Bounds bounds;

    // The segment a sphere or capsule sweeps its radius along (a sphere's ends coincide).
    Vector3 end0() const { return center - axis * halfSegment; }
    Vector3 end1() const { return center + axis * halfSegment; }
};

struct ShapeRayHit {
    float distance = 0;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
};

// The collider's shape where its transform is now.
WorldShape ShapeOf(const Collider& c);
Vector3 ClosestPointOn(const WorldShape& s, const Vector3& p);
// Misses when the ray starts inside a solid shape; meshes are hit from either side.
std::optional<ShapeRayHit> RayShape(const WorldShape& s, const Vector3& origin, const Vector3& dir, float maxDistance);
bool SphereOverlaps(const WorldShape& s, const Vector3& center, float radius);
// Whether two solids overlap, touching included; none where no exact test covers the pair
// (a box against a capsule, a mesh against anything).
std::optional<bool> SolidsOverlap(const WorldShape& a, const WorldShape& b);

// Shared by closest-point code elsewhere.
// Inline: the trigger pass asks it for every candidate pair.
inline Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    if (l2 < 1e-12f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f);
    return a + ab * t;
}
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
float SegmentDistanceSquared(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1);

// Squared distance from p to the segment a-b.
inline float PointSegmentDistanceSquared(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 gap = p - ClosestPointOnSegment(p, a, b);
    return glm::dot(gap, gap);
}

// Spheres and capsules alike are a segment swept by a radius (a sphere's ends coincide); touching
// counts. Called for every candidate pair of triggers, so kept inline.
inline bool RoundsOverlap(const Vector3& a0, const Vector3& a1, float ra, const Vector3& b0, const Vector3& b1,
                          float rb) {
    const bool aPoint = a0 == a1, bPoint = b0 == b1;
    float d2;
    if (aPoint && bPoint) d2 = glm::dot(a0 - b0, a0 - b0);
    else if (aPoint) d2 = PointSegmentDistanceSquared(a0, b0, b1);
    else if (bPoint) d2 = PointSegmentDistanceSquared(b0, a0, a1);
    else d2 = SegmentDistanceSquared(a0, a1, b0, b1);
    return d2 <= (ra + rb) * (ra + rb);
}

}  // namespace engine::detail
