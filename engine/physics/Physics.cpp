/*
 * Answers ray and sphere queries and passes settings on to the shared PhysicsWorld. Cast and
 * Overlap bring the world up to date, gather rough candidates from Bullet's broadphase, expand
 * them to colliders, filter by layer and trigger, test the exact shape, then sort. Ignored layers
 * and pairs are stored in the world's tables, and the colliders are refreshed so the change
 * applies to contacts already found. Simulate runs one step by hand.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

using detail::Bt;
using detail::PhysicsWorld;

namespace {

// Caps the ray length, so an infinite maxDistance still gives a finite end point.
constexpr float kFarthest = 1e6f;

// UseGlobal defers to the world's flag at the time of the query; of the other values only Collide
// includes triggers.
bool HitsTriggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return PhysicsWorld::Get().queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

// The colliders a Bullet object stands for.
template <class F>
void ForColliders(const btCollisionObject* o, F&& f) {
    // An entry stands for one collider or for a body, which expands to all the colliders in its
    // proxy; an object without an entry is skipped.
    auto* e = static_cast<const detail::Entry*>(o->getUserPointer());
    if (!e) return;
    if (e->collider) {
        f(e->collider);
    } else if (e->body) {
        for (auto* c : e->body->proxy().colliders) f(c);
    }
}

bool Wanted(const Collider* c, int mask, bool triggers) {
    // The layer is that of the collider's own object, not its body's, so colliders of one body can
    // differ in whether they match the mask.
    return c->proxy().registered && LayerMask::Contains(mask, c->gameObject()->layer()) &&
           (triggers || !c->isTrigger());
}

struct RayCandidates : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*> found;
    RayCandidates(const btVector3& from, const btVector3& to) {
        btVector3 dir = (to - from).normalized();
        // An axis the ray does not move along gets a huge inverse in place of a division by zero.
        for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        m_signs[0] = m_rayDirectionInverse[0] < 0;
        m_signs[1] = m_rayDirectionInverse[1] < 0;
        m_signs[2] = m_rayDirectionInverse[2] < 0;
        // dir has unit length, so this dot product is the length of the segment, the farthest the
        // search goes.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct AabbCandidates : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

std::vector<RaycastHit> Cast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
                             QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits;
    float len = glm::length(direction);
    // The negated comparisons refuse NaN as well as a zero direction and a zero or negative
    // distance.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return hits;
    // Normalized so that maxDistance is a true length: direction (0, 0, 5) with maxDistance 10
    // ends 10 along z, not 50.
    Vector3 dir = direction / len;
    float maxD = std::min(maxDistance, kFarthest);
    auto& w = PhysicsWorld::Get();
    // Must come before the broadphase search, which works on the boxes stored there; a collider
    // missed by it never reaches the exact test.
    w.EnsureSynced();
    bool triggers = HitsTriggers(q);
    RayCandidates cb(Bt(origin), Bt(origin + dir * maxD));
    w.world().getBroadphase()->rayTest(Bt(origin), Bt(origin + dir * maxD), cb);
    if (triggers) w.triggerPhase().rayTest(Bt(origin), Bt(origin + dir * maxD), cb);
    for (auto* o : cb.found) {
        ForColliders(o, [&](Collider* c) {
            if (!Wanted(c, mask, triggers)) return;
            // The broadphase compares bounding boxes only, so a candidate counts as a hit only
            // once its real shape is struck.
            if (auto h = detail::RayShape(detail::ShapeOf(*c), origin, dir, maxD))
                hits.push_back({c, h->point, h->normal, h->distance});
        });
    }
    // Nearest first, because Raycast takes the front element. Equal distances fall back to
    // creation order, which keeps the broadphase's own order out of the result.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->creationOrder() < b.collider->creationOrder();
    });
    return hits;
}

std::vector<Collider*> Overlap(const Vector3& center, float radius, int mask, QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    // Zero is accepted and searches around a single point; a negative or NaN radius finds nothing.
    if (!(radius >= 0)) return out;
    auto& w = PhysicsWorld::Get();
    w.EnsureSynced();
    bool triggers = HitsTriggers(q);
    AabbCandidates cb;
    // Searches the box around the sphere: radius 2 at the origin spans -2 to 2 on each axis.
    // SphereOverlaps then rejects shapes that only reach into its corners.
    w.world().getBroadphase()->aabbTest(Bt(center - Vector3(radius)), Bt(center + Vector3(radius)), cb);
    if (triggers) w.triggerPhase().aabbTest(Bt(center - Vector3(radius)), Bt(center + Vector3(radius)), cb);
    for (auto* o : cb.found) {
        ForColliders(o, [&](Collider* c) {
            if (Wanted(c, mask, triggers) && detail::SphereOverlaps(detail::ShapeOf(*c), center, radius)) out.push_back(c);
        });
    }
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
    return out;
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity; }

void Physics::setGravity(const Vector3& g) {
    auto& w = PhysicsWorld::Get();
    w.gravity = g;
    w.world().setGravity(Bt(g));
    // Bullet hands the world's gravity on to its bodies, so those with useGravity off must be set
    // back to zero after the call above.
    for (auto* b : w.bodies())
        if (!b->useGravity()) b->proxy().rb->setGravity(btVector3(0, 0, 0));
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The limits also keep the shifts below within the 32 bits of a row.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto& w = PhysicsWorld::Get();
    if (ignore) {
        // Both rows are written so the order of the layers does not matter: for 8 and 12, row 8
        // gets bit 12 and row 12 gets bit 8.
        w.layerIgnore[a] |= 1u << b;
        w.layerIgnore[b] |= 1u << a;
    } else {
        w.layerIgnore[a] &= ~(1u << b);
        w.layerIgnore[b] &= ~(1u << a);
    }
    // Pairs already found were filtered under the old table.
    for (auto* c : w.colliders()) w.RefreshCollider(c);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (PhysicsWorld::Get().layerIgnore[a] & (1u << b)) != 0;
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    auto& w = PhysicsWorld::Get();
    auto x = a->instanceId(), y = b->instanceId();
    // The smaller id goes first, so ids 7 and 3 give the key (3, 7) whichever collider is passed
    // first. GetIgnoreCollision builds its key the same way.
    std::pair key{std::min(x, y), std::max(x, y)};
    if (ignore) w.ignoredPairs.insert(key);
    else w.ignoredPairs.erase(key);
    w.RefreshCollider(a);
    w.RefreshCollider(b);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    if (!a || !b) return false;
    auto x = a->instanceId(), y = b->instanceId();
    return PhysicsWorld::Get().ignoredPairs.count({std::min(x, y), std::max(x, y)}) > 0;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    auto hits = Cast(origin, direction, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return Cast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return Overlap(center, radius, layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    auto all = Overlap(center, radius, layerMask, triggers);
    // The full result is gathered first and then cut to fit: 6 matches and room for 4 return 4,
    // the earliest created.
    std::size_t n = std::min(all.size(), results.size());
    std::copy_n(all.begin(), n, results.begin());
    return static_cast<int>(n);
}

Vector3 Physics::ClosestPoint(const Vector3& point, const Collider& collider) { return collider.ClosestPoint(point); }

bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool on) { PhysicsWorld::Get().queriesHitTriggers = on; }

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(false); }

void Physics::Simulate(float step) {
    auto& w = PhysicsWorld::Get();
    // Contacts are delivered only once the step is over, so receivers do not run in the middle of
    // it.
    w.FixedStep(step);
    w.DeliverContacts();
}

std::uint64_t Physics::PoseHash() {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            // Multiplying after each byte makes the result depend on byte order, so the same
            // bodies visited in another order normally give another hash.
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    // With no world the starting value is returned, the same as for a world without bodies.
    auto* w = PhysicsWorld::Existing();
    if (!w) return h;
    for (auto* b : w->bodies()) {
        Vector3 p = b->transform()->position();
        Quaternion r = b->transform()->rotation();
        Vector3 v = b->velocity();
        // Raw float bits are hashed, with no tolerance: the smallest drift changes the input, and
        // 0 and -0 count as different.
        float f[10] = {p.x, p.y, p.z, r.w, r.x, r.y, r.z, v.x, v.y, v.z};
        mix(f, sizeof f);
    }
    return h;
}

std::size_t Physics::BodyCount() {
    auto* w = PhysicsWorld::Existing();
    return w ? w->bodies().size() : 0;
}

}  // namespace engine
