/*
 * Takes a snapshot of a collider in world space and answers closest-point, ray and overlap
 * questions about it. ShapeOf comes first: it scales and poses the collider into a WorldShape, and
 * the queries then switch on its kind. A mesh snapshot points at the collider's own vertex and
 * index arrays, so it must not outlive them. Ray directions must be unit length, because hit
 * distances and maxD are measured along them.
 */
#include "engine/physics/ShapeMath.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

Vector3 Abs(const Vector3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
float MaxOf(const Vector3& v) { return std::max({v.x, v.y, v.z}); }

// Each matrix column is one box axis in world space, so summing their absolute parts times the
// half sizes gives the tightest world-aligned extent. Half sizes (2, 1, 1) turned 45 degrees about
// z give 2 * 0.707 + 1 * 0.707 = 2.12 along x.
Bounds BoxBounds(const Vector3& c, const Quaternion& r, const Vector3& h) {
    glm::mat3 m = glm::mat3_cast(r);
    Vector3 e{0, 0, 0};
    for (int i = 0; i < 3; ++i) e += Abs(m[i]) * h[i];
    return {c, e};
}

// Puts o + d * t into the sphere's equation, which for a unit d leaves t * t + 2 * b * t + cc = 0.
// From (-5, 0, 0) along +x at a unit sphere on the origin, cc = 24, b = -5 and disc = 1, so t = 5
// - 1 = 4.
std::optional<ShapeRayHit> RaySphereAt(const Vector3& c, float r, const Vector3& o, const Vector3& d, float maxD) {
    Vector3 m = o - c;
    float cc = glm::dot(m, m) - r * r;
    if (cc <= 0) return std::nullopt;  // starts inside
    float b = glm::dot(m, d);
    if (b > 0) return std::nullopt;
    float disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxD) return std::nullopt;
    Vector3 p = o + d * t;
    return ShapeRayHit{t, p, glm::normalize(p - c)};
}

// Clips the ray against the three pairs of faces in the box's own frame: tmin is the latest entry,
// tmax the earliest exit, and the ray misses once entry passes exit. Rotation keeps lengths, so
// local distances hold in the world too.
std::optional<ShapeRayHit> RayBox(const WorldShape& s, const Vector3& o, const Vector3& d, float maxD) {
    Quaternion inv = glm::inverse(s.rotation);
    Vector3 lo = inv * (o - s.center), ld = inv * d;
    const Vector3& h = s.halfExtents;
    if (std::abs(lo.x) <= h.x && std::abs(lo.y) <= h.y && std::abs(lo.z) <= h.z) return std::nullopt;
    // A ray that only grazes an edge or a corner still touches the box.
    constexpr float kGraze = 1e-5f;
    float tmin = 0, tmax = maxD + kGraze;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(ld[i]) < 1e-12f) {
            if (std::abs(lo[i]) > h[i]) return std::nullopt;
            continue;
        }
        float inv_d = 1.0f / ld[i];
        float t1 = (-h[i] - lo[i]) * inv_d, t2 = (h[i] - lo[i]) * inv_d;
        // The ray enters by the low face when it moves up the axis and by the high face when it
        // moves down, so a swap flips the normal's sign.
        float s1 = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s1 = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s1;
        }
        tmax = std::min(tmax, t2 + kGraze);
        if (tmin > tmax) return std::nullopt;
    }
    // No entry is recorded if the box ends within the slack behind the origin, and without an axis
    // there is no normal to give.
    if (axis < 0 || tmin > maxD + kGraze) return std::nullopt;
    tmin = std::min(tmin, maxD);
    Vector3 n{0, 0, 0};
    n[axis] = sign;
    return ShapeRayHit{tmin, o + d * tmin, glm::normalize(s.rotation * n)};
}

// Takes the nearest hit among the side and the two full end spheres. The hidden half of an end
// sphere needs no special care, since a ray from outside has already entered the capsule before
// reaching it.
std::optional<ShapeRayHit> RayCapsule(const WorldShape& s, const Vector3& o, const Vector3& d, float maxD) {
    Vector3 a = s.end0(), b = s.end1();
    float r = s.radius;
    Vector3 q = ClosestPointOnSegment(o, a, b);
    if (glm::dot(o - q, o - q) <= r * r) return std::nullopt;  // starts inside
    std::optional<ShapeRayHit> best;
    auto take = [&](std::optional<ShapeRayHit> h) {
        if (h && (!best || h->distance < best->distance)) best = h;
    };
    // The side: the ray against the infinite cylinder, kept between the caps.
    if (s.halfSegment > 0) {
        Vector3 ab = b - a;
        float len = glm::length(ab);
        Vector3 u = ab / len;
        Vector3 ao = o - a;
        Vector3 dp = d - u * glm::dot(d, u), op = ao - u * glm::dot(ao, u);
        float A = glm::dot(dp, dp), B = 2 * glm::dot(dp, op), C = glm::dot(op, op) - r * r;
        // A ray along the axis can't enter by the side, and skipping it keeps the division below
        // away from zero.
        if (A > 1e-12f) {
            float disc = B * B - 4 * A * C;
            if (disc >= 0) {
                float t = (-B - std::sqrt(disc)) / (2 * A);
                if (t >= 0 && t <= maxD) {
                    Vector3 p = o + d * t;
                    float along = glm::dot(p - a, u);
                    // Past either end the infinite cylinder is no longer the capsule's surface; an
                    // end sphere decides there.
                    if (along >= 0 && along <= len) {
                        Vector3 axisPt = a + u * along;
                        take(ShapeRayHit{t, p, glm::normalize(p - axisPt)});
                    }
                }
            }
        }
    }
    take(RaySphereAt(a, r, o, d, maxD));
    take(RaySphereAt(b, r, o, d, maxD));
    return best;
}

// Möller-Trumbore test on each triangle, moved to world space as it goes; u and w are the hit's
// weights toward p1 and p2. An index count that isn't a multiple of three leaves its tail unread,
// and an empty mesh gives no hit.
std::optional<ShapeRayHit> RayMesh(const WorldShape& s, const Vector3& o, const Vector3& d, float maxD) {
    std::optional<ShapeRayHit> best;
    const auto& v = *s.vertices;
    const auto& idx = *s.indices;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector3 p0 = Vector3(s.toWorld * glm::vec4(v[idx[i]], 1));
        Vector3 p1 = Vector3(s.toWorld * glm::vec4(v[idx[i + 1]], 1));
        Vector3 p2 = Vector3(s.toWorld * glm::vec4(v[idx[i + 2]], 1));
        Vector3 e1 = p1 - p0, e2 = p2 - p0;
        Vector3 pv = glm::cross(d, e2);
        float det = glm::dot(e1, pv);
        if (std::abs(det) < 1e-12f) continue;
        float invDet = 1.0f / det;
        Vector3 tv = o - p0;
        float u = glm::dot(tv, pv) * invDet;
        if (u < 0 || u > 1) continue;
        Vector3 qv = glm::cross(tv, e1);
        float w = glm::dot(d, qv) * invDet;
        if (w < 0 || u + w > 1) continue;
        float t = glm::dot(e2, qv) * invDet;
        // Keeps the nearest hit; a surface exactly at the origin doesn't count, and of equal
        // distances the first triangle stays.
        if (t <= 0 || t > maxD || (best && t >= best->distance)) continue;
        Vector3 n = glm::normalize(glm::cross(e1, e2));
        if (glm::dot(n, d) > 0) n = -n;  // toward the ray's origin
        best = ShapeRayHit{t, o + d * t, n};
    }
    return best;
}

}  // namespace
}  // namespace engine::detail

namespace engine {
bool Bounds::Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}
}  // namespace engine

namespace engine::detail {

// Ericson's region test.
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // Tries corners and edges in turn by the signs of projections; the later tests rely on the
    // earlier ones having failed.
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals ab's squared length, so the ratio is how far along ab the point projects.
    // With a = (0, 0, 0), b = (4, 0, 0), c = (0, 4, 0) and p = (1, -2, 0), d1 = 4 and d3 = -12
    // give 4 / 16, the point (1, 0, 0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Ericson's clamped closest points; parallel segments fall back to an end of the first.
float SegmentDistanceSquared(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1) {
    constexpr float kTiny = 1e-12f;
    const Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return glm::dot(r, r);
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            // Solves for the closest points of the infinite lines, clamps s and derives t from it;
            // a t outside 0 to 1 is clamped and s worked out again for that end. For
            // (0,0,0)-(4,0,0) and (6,1,0)-(6,5,0), s goes from 1.5 to 1, t from -0.25 to 0, and
            // the result is 2 * 2 + 1 * 1 = 5.
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            s = denom > 0 ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vector3 gap = (p0 + d1 * s) - (q0 + d2 * t);
    return glm::dot(gap, gap);
}

WorldShape ShapeOf(const Collider& c) {
    WorldShape s;
    s.kind = c.kind();
    const Transform* t = c.transform();
    Vector3 scale = Abs(t->lossyScale());
    s.rotation = t->rotation();
    switch (c.kind()) {
        case ColliderKind::Box: {
            auto& b = static_cast<const BoxCollider&>(c);
            s.center = t->TransformPoint(b.center());
            s.halfExtents = Abs(b.size()) * 0.5f * scale;
            s.bounds = BoxBounds(s.center, s.rotation, s.halfExtents);
            break;
        }
        case ColliderKind::Sphere: {
            auto& sp = static_cast<const SphereCollider&>(c);
            s.center = t->TransformPoint(sp.center());
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 under
            // (1, 2, 3) becomes 1.5.
            s.radius = std::abs(sp.radius()) * MaxOf(scale);
            s.bounds = {s.center, Vector3(s.radius)};
            break;
        }
        case ColliderKind::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            int ax = cap.direction();
            s.center = t->TransformPoint(cap.center());
            float cross = 0;
            for (int i = 0; i < 3; ++i)
                if (i != ax) cross = std::max(cross, scale[i]);
            s.radius = std::abs(cap.radius()) * cross;
            // The height includes the caps and can't be less than the diameter. Height 2 and
            // radius 0.5 at scale 1 leave a half segment of 0.5; height 0.5 leaves 0, a sphere.
            float half = std::max(std::abs(cap.height()) * scale[ax] * 0.5f, s.radius);
            s.halfSegment = half - s.radius;
            Vector3 local{0, 0, 0};
            local[ax] = 1;
            s.axis = glm::normalize(s.rotation * local);
            Vector3 e = Abs(s.axis) * s.halfSegment + Vector3(s.radius);
            s.bounds = {s.center, e};
            break;
        }
        case ColliderKind::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            s.center = t->position();
            s.toWorld = t->localToWorldMatrix();
            s.vertices = &m.vertices();
            s.indices = &m.triangles();
            // Without vertices the running minimum and maximum would stay at their starting
            // extremes and give bounds turned inside out.
            if (m.vertices().empty()) {
                s.bounds = {s.center, Vector3(0)};
            } else {
                Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
                for (auto& v : m.vertices()) {
                    Vector3 w = Vector3(s.toWorld * glm::vec4(v, 1));
                    lo = glm::min(lo, w);
                    hi = glm::max(hi, w);
                }
                s.bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
            }
            break;
        }
    }
    return s;
}

// A point inside a box, sphere or capsule is its own closest point, so its distance is zero there;
// SphereOverlaps counts on that.
Vector3 ClosestPointOn(const WorldShape& s, const Vector3& p) {
    switch (s.kind) {
        case ColliderKind::Box: {
            Quaternion inv = glm::inverse(s.rotation);
            Vector3 l = inv * (p - s.center);
            Vector3 q = glm::clamp(l, -s.halfExtents, s.halfExtents);
            return s.center + s.rotation * q;
        }
        case ColliderKind::Sphere: {
            Vector3 d = p - s.center;
            float len = glm::length(d);
            if (len <= s.radius) return p;
            return s.center + d * (s.radius / len);
        }
        case ColliderKind::Capsule: {
            Vector3 q = ClosestPointOnSegment(p, s.end0(), s.end1());
            Vector3 d = p - q;
            float len = glm::length(d);
            if (len <= s.radius) return p;
            return q + d * (s.radius / len);
        }
        case ColliderKind::Mesh:
            // Clamps to the world bounds, not to the triangles, which is why SphereOverlaps walks
            // a mesh's triangles itself.
            return glm::clamp(p, s.bounds.min(), s.bounds.max());
    }
    return p;
}

std::optional<ShapeRayHit> RayShape(const WorldShape& s, const Vector3& o, const Vector3& d, float maxD) {
    switch (s.kind) {
        case ColliderKind::Box: return RayBox(s, o, d, maxD);
        case ColliderKind::Sphere: return RaySphereAt(s.center, s.radius, o, d, maxD);
        case ColliderKind::Capsule: return RayCapsule(s, o, d, maxD);
        case ColliderKind::Mesh: return RayMesh(s, o, d, maxD);
    }
    return std::nullopt;
}

// Touching counts. A mesh is treated as a surface, so a sphere wholly inside a closed one without
// reaching a triangle doesn't overlap it.
bool SphereOverlaps(const WorldShape& s, const Vector3& center, float radius) {
    if (s.kind != ColliderKind::Mesh) {
        Vector3 q = ClosestPointOn(s, center);
        return glm::dot(q - center, q - center) <= radius * radius;
    }
    const auto& v = *s.vertices;
    const auto& idx = *s.indices;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector3 q = ClosestPointOnTriangle(center, Vector3(s.toWorld * glm::vec4(v[idx[i]], 1)),
                                           Vector3(s.toWorld * glm::vec4(v[idx[i + 1]], 1)),
                                           Vector3(s.toWorld * glm::vec4(v[idx[i + 2]], 1)));
        if (glm::dot(q - center, q - center) <= radius * radius) return true;
    }
    return false;
}

namespace {

// Separating axes of two boxes (Ericson): the 3 + 3 face normals and the 9 edge crossings.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    const glm::mat3 ma = glm::mat3_cast(a.rotation), mb = glm::mat3_cast(b.rotation);
    const Vector3 &ea = a.halfExtents, &eb = b.halfExtents;
    float r[3][3], ar[3][3];
    // A small slack keeps near-parallel edges from making a zero axis look separating.
    constexpr float kSlack = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // r[i][j] is b's axis j measured along a's axis i, which lets the later tests run in
            // a's frame.
            r[i][j] = glm::dot(ma[i], mb[j]);
            ar[i][j] = std::abs(r[i][j]) + kSlack;
        }
    const Vector3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, ma[0]), glm::dot(d, ma[1]), glm::dot(d, ma[2])};
    // Looks for a gap along a's own axes: aligned boxes with half sizes of 0.5 that are 1.2 apart
    // on x give 1.2 > about 1.0, so they are separate; 1.0 apart still counts as touching.
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > ea[i] + eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2]) return false;
    for (int j = 0; j < 3; ++j)
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >
            ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j] + eb[j])
            return false;
    // For the axis a[i] x b[j], each box's extent along its own crossed axis drops out, so only
    // its other two half sizes count.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            const float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

std::optional<bool> SolidsOverlap(const WorldShape& a, const WorldShape& b) {
    const WorldShape* x = &a;
    const WorldShape* y = &b;
    // Sphere before capsule before box, so each pair has one case.
    auto rank = [](ColliderKind k) { return k == ColliderKind::Sphere ? 0 : k == ColliderKind::Capsule ? 1 : 2; };
    if (rank(y->kind) < rank(x->kind)) std::swap(x, y);
    // Box and mesh share the last rank, so meshes must be turned away before the next test takes a
    // non-box y to mean that both are round.
    if (x->kind == ColliderKind::Mesh || y->kind == ColliderKind::Mesh) return std::nullopt;
    if (y->kind != ColliderKind::Box)  // both round
        return RoundsOverlap(x->end0(), x->end1(), x->radius, y->end0(), y->end1(), y->radius);
    if (x->kind == ColliderKind::Sphere) {
        const Vector3 l = glm::inverse(y->rotation) * (x->center - y->center);
        const Vector3 d = l - glm::clamp(l, -y->halfExtents, y->halfExtents);
        return glm::dot(d, d) <= x->radius * x->radius;
    }
    if (x->kind == ColliderKind::Box) return BoxesOverlap(*x, *y);
    return std::nullopt;
}

}  // namespace engine::detail
