/*
 * Decides whether walls or damage-blocking objects stand between a point and a collider. IsClear
 * casts one ray at the target's position, while IsClear3Dots casts up to three, at the centre and
 * the two sideways extremes from GetThreeKeyPoints, and is satisfied when one of them arrives.
 * Both let IsBlocker judge the other colliders on the way and return the blocker they found. Their
 * loops stop at the first deciding hit, so they depend on RaycastAll giving the hits nearest
 * first.
 */
#include "battle/los/RayCaster.h"

#include "battle/explosions/MayExplode.h"
#include "core/registry/CacheComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qel {

using engine::Collider;
using engine::LayerMask;
using engine::Vector3;

namespace {

constexpr float kReach = 1e-4f;

Vector3 Abs(const Vector3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// A vector of length 1e-5 or less gives zero instead of a division that would blow up; callers
// must cope with a zero direction.
Vector3 SafeNormalize(const Vector3& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0);
}

// The collider's centre in world space, its local offset included. The casts are valid only
// because kind() has picked the matching type; other kinds fall back to the object's position.
Vector3 CentreOf(const Collider& c) {
    const engine::Transform* t = c.transform();
    switch (c.kind()) {
        case engine::ColliderKind::Box: return t->TransformPoint(static_cast<const engine::BoxCollider&>(c).center());
        case engine::ColliderKind::Sphere:
            return t->TransformPoint(static_cast<const engine::SphereCollider&>(c).center());
        case engine::ColliderKind::Capsule:
            return t->TransformPoint(static_cast<const engine::CapsuleCollider&>(c).center());
        default: return t->position();
    }
}

}  // namespace

// Walls block always. An object on the ExplosionInteraction layer blocks only if its MayExplode
// says so, and without that component it lets the ray through.
bool RayCaster::IsBlocker(const Collider& c) {
    int layer = c.gameObject()->layer();
    if (layer == LayerMask::Wall) return true;
    if (layer != LayerMask::ExplosionInteraction) return false;
    auto* me = CacheComponents::GetCachedComponent<MayExplode>(c.gameObject());
    return me && me->BlockDamage();
}

// Returns the centre and the two outermost points to either side as seen from origin. The side
// vector is horizontal and at right angles to the view: looking along +z it is (-1, 0, 0). If
// origin lies on the centre, side stays zero and for shapes other than a box all three points fall
// on the centre.
std::array<Vector3, 3> RayCaster::GetThreeKeyPoints(const Collider& col, const Vector3& origin) {
    const engine::Transform* t = col.transform();
    const Vector3 c = CentreOf(col);
    const Vector3 v = SafeNormalize(c - origin);
    Vector3 side = glm::cross(v, Vector3(0, 1, 0));
    // Looking straight up or down: any horizontal side will do.
    if (glm::dot(side, side) < 1e-4f) side = glm::cross(v, Vector3(1, 0, 0));
    side = SafeNormalize(side);
    const Vector3 scale = t->lossyScale();

    float e = 0;
    switch (col.kind()) {
        case engine::ColliderKind::Box: {
            const auto& box = static_cast<const engine::BoxCollider&>(col);
            Vector3 half = box.size() * 0.5f * scale;
            Vector3 right = t->right(), up = t->up(), fwd = t->forward();
            Vector3 lo = c, hi = c;
            float loDot = std::numeric_limits<float>::infinity(), hiDot = -std::numeric_limits<float>::infinity();
            // x sign outermost, then y, then z, minus before plus; the first corner wins a tie.
            for (int sx = -1; sx <= 1; sx += 2)
                for (int sy = -1; sy <= 1; sy += 2)
                    for (int sz = -1; sz <= 1; sz += 2) {
                        Vector3 corner = c + right * (static_cast<float>(sx) * half.x) +
                                         up * (static_cast<float>(sy) * half.y) + fwd * (static_cast<float>(sz) * half.z);
                        // Projecting each corner on side finds the silhouette's ends. A unit box
                        // at the world origin, seen from (0, 0, -5), gives lo = (0.5, -0.5, -0.5)
                        // and hi = (-0.5, -0.5, -0.5): four corners tie on each end and the loop
                        // order picks the low, near one.
                        float d = glm::dot(corner, side);
                        if (d < loDot) {
                            loDot = d;
                            lo = corner;
                        }
                        if (d > hiDot) {
                            hiDot = d;
                            hi = corner;
                        }
                    }
            return {c, lo, hi};
        }
        case engine::ColliderKind::Sphere: {
            const auto& s = static_cast<const engine::SphereCollider&>(col);
            Vector3 a = Abs(scale);
            // The largest axis scale sets the size: radius 0.5 under scale (1, 2, 1) reaches 1.
            e = s.radius() * std::max({a.x, a.y, a.z});
            break;
        }
        case engine::ColliderKind::Capsule: {
            const auto& cap = static_cast<const engine::CapsuleCollider&>(col);
            int ax = cap.direction();
            Vector3 local(0);
            local[ax] = 1;
            Vector3 axis = SafeNormalize(t->TransformDirection(local));
            Vector3 a = Abs(scale);
            float across = 0;
            for (int i = 0; i < 3; ++i)
                if (i != ax) across = std::max(across, a[i]);
            // Half the straight part, projected on side, plus the scaled radius. With height 2,
            // radius 0.5 and scale 1, an upright capsule reaches 0.5 and one lying along side
            // reaches 0.5 + 0.5 = 1. A height below two radii is clamped, which leaves just the
            // round part.
            e = a[ax] * std::max(cap.height() / 2 - cap.radius(), 0.0f) * std::abs(glm::dot(side, axis)) +
                cap.radius() * across;
            break;
        }
        default: {
            Vector3 ext = col.bounds().extents;
            // Reach of the axis-aligned bounds along side: extents (1, 2, 3) with side (0.6, 0,
            // 0.8) give 0.6 + 2.4 = 3.
            e = ext.x * std::abs(side.x) + ext.y * std::abs(side.y) + ext.z * std::abs(side.z);
        }
    }
    return {c, c - side * e, c + side * e};
}

// One ray that meets the target before a blocker makes the result clear. Otherwise the blocker of
// the last blocked ray is returned, or null when no ray met one, so a false result may come
// without a collider.
RayCaster::Result RayCaster::IsClear3Dots(const Vector3& start, const Collider& target, int mask) {
    // On or inside the target: nothing can stand between.
    Vector3 closest = target.ClosestPoint(start);
    // The length is squared, so the limit is a distance of 0.001.
    if (glm::dot(closest - start, closest - start) <= 1e-6f) return {true, nullptr};

    // The point itself sits inside a blocker.
    std::array<Collider*, 8> inside{};
    // The ray loop skips hits at zero distance, so a blocker that encloses the start has to be
    // caught here. The buffer takes at most eight overlaps.
    int n = engine::Physics::OverlapSphereNonAlloc(start, 0.001f, inside, mask, engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
        Collider* c = inside[static_cast<std::size_t>(i)];
        if (c != &target && IsBlocker(*c)) return {false, c};
    }

    Collider* blocker = nullptr;
    for (const Vector3& k : GetThreeKeyPoints(target, start)) {
        float d = glm::length(k - start);
        // A key point that coincides with the start has no direction to cast in.
        if (d <= std::numeric_limits<float>::denorm_min()) continue;
        // A key point sits on the target's surface (a box's corner): reach a hair past it, so
        // rounding does not make the ray stop just short of the target.
        auto hits = engine::Physics::RaycastAll(start, (k - start) / d, d + kReach, mask,
                                                engine::QueryTriggerInteraction::Ignore);
        for (const auto& h : hits) {
            // The target is tested before the distance, so a hit on it counts even right at the
            // start.
            if (h.collider == &target) return {true, nullptr};
            if (h.distance <= 1e-6f) continue;
            if (IsBlocker(*h.collider)) {
                blocker = h.collider;
                break;
            }
        }
        // A ray that met neither the target nor a blocker does not count as clear.
    }
    return {false, blocker};
}

RayCaster::Result RayCaster::IsClear(const Vector3& start, const Collider& target, int mask) {
    Vector3 aim = target.transform()->position();
    // Aims one unit above the position for the main character's layer: a position at height 0 is
    // aimed at height 1.
    if (target.gameObject()->layer() == LayerMask::MainCharacterLayer) aim.y += 1;
    Vector3 to = aim - start;
    float d = glm::length(to);
    if (d <= 0) return {true, nullptr};
    for (const auto& h : engine::Physics::RaycastAll(start, to / d, d, mask, engine::QueryTriggerInteraction::Ignore)) {
        if (h.collider == &target) return {true, nullptr};
        if (IsBlocker(*h.collider)) return {false, h.collider};
    }
    // Here a ray that meets neither the target nor a blocker counts as clear, the opposite of
    // IsClear3Dots. The ray ends at the aim point, so anything behind it is not considered.
    return {true, nullptr};
}

}  // namespace qel
