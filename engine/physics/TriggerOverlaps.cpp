/*
 * Finds the collider pairs that touch and include at least one trigger and one part with a body.
 * Find flattens the registered colliders into parts, sweeps them in order of their low x, passes
 * the pairs that survive the cheap tests to an exact or a Bullet test, and sorts the result into
 * pairs_. The sweep order is carried from one call to the next to make sorting cheap. pairs_ holds
 * plain collider pointers, so Drop has to run before a collider in it goes away.
 */
#include "engine/physics/TriggerOverlaps.h"

#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>

namespace engine::detail {
namespace {

// Which groups a part of each group is tested against.
constexpr bool kPairs[4][4] = {
    // moving trigger, moving solid, static trigger, static solid
    {true, true, true, true},     // moving trigger
    {true, false, true, false},   // moving solid
    {true, true, false, false},   // static trigger
    {true, false, false, false},  // static solid
};

// Bullet's closest points, for the shapes our own tests do not cover: only "touching or not".
class TouchResult : public btManifoldResult {
public:
    using btManifoldResult::btManifoldResult;
    bool touching = false;
    // depth is a signed distance, so a positive one is only a near miss; nothing is passed on to
    // the base class.
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth <= 0) touching = true;
    }
};

struct SphereOnMesh : btTriangleCallback {
    btVector3 center;
    btScalar radius2 = 0;
    bool touching = false;
    void processTriangle(btVector3* t, int, int) override {
        // The tree walk can't be stopped from here, so the remaining triangles are just skipped.
        if (touching) return;
        Vector3 c = Gl(center);
        Vector3 q = ClosestPointOnTriangle(c, Gl(t[0]), Gl(t[1]), Gl(t[2]));
        touching = glm::dot(q - c, q - c) <= radius2;
    }
};

// Sizes come from the Bullet shape and not from the collider. The casts need the shape's type to
// match the collider's kind, and a mesh gets no more than its kind and centre.
void Solid(const btCollisionShape* shape, const btTransform& t, Collider* c, WorldShape& out) {
    out.kind = c->kind();
    out.center = Gl(t.getOrigin());
    switch (c->kind()) {
        case ColliderKind::Sphere: out.radius = static_cast<const btSphereShape*>(shape)->getRadius(); break;
        case ColliderKind::Capsule: {
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            out.radius = cap->getRadius();
            out.halfSegment = cap->getHalfHeight();
            out.axis = Gl(t.getBasis().getColumn(cap->getUpAxis()));
            break;
        }
        case ColliderKind::Box:
            out.halfExtents = Gl(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
            out.rotation = Gl(t.getRotation());
            break;
        case ColliderKind::Mesh: break;
    }
}

}  // namespace

void TriggerOverlaps::Find(const PhysicsWorld& world, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    // The stamp marks which colliders sit in a body's list during this call, so a child index left
    // from an earlier one is not used and nothing has to be cleared. bp.colliders must run in the
    // same order as the compound's children.
    const std::uint64_t pass = ++pass_;
    for (auto* b : world.bodies()) {
        auto& bp = b->proxy();
        if (!bp.inWorld) continue;
        for (std::size_t i = 0; i < bp.colliders.size(); ++i) {
            auto& cp = bp.colliders[i]->proxy();
            cp.child = static_cast<int>(i);
            cp.childPass = pass;
        }
    }

    parts_.clear();
    hot_.clear();
    bool anyTrigger = false;
    for (auto* c : world.colliders()) {
        auto& cp = c->proxy();
        if (!cp.registered) continue;
        Part p;
        p.collider = c;
        p.child = -1;
        // A collider either has an object of its own or is a child of its body's compound; one
        // with neither in the world is passed over.
        if (cp.inWorld && cp.object) {
            p.entry = &cp.entry;
            p.object = cp.object.get();
            p.shape = cp.shape.get();
            p.world = p.object->getWorldTransform();
            p.body = cp.body;
        } else if (cp.childPass == pass && cp.body && cp.body->proxy().inWorld && cp.body->proxy().compound) {
            auto& bp = cp.body->proxy();
            p.entry = &bp.entry;
            p.object = bp.rb.get();
            p.child = cp.child;
            p.shape = bp.compound->getChildShape(cp.child);
            p.world = bp.rb->getWorldTransform() * bp.compound->getChildTransform(cp.child);
            p.body = cp.body;
        } else {
            continue;
        }
        if (!p.shape) continue;
        const bool trigger = c->isTrigger();
        anyTrigger = anyTrigger || trigger;
        p.group = p.body ? (trigger ? MovingTrigger : MovingSolid) : (trigger ? StaticTrigger : StaticSolid);
        Solid(p.shape, p.world, c, p.solid);
        btVector3 lo, hi;
        p.shape->getAabb(p.world, lo, hi);
        const WorldShape& w = p.solid;
        const bool round = w.kind == ColliderKind::Sphere || w.kind == ColliderKind::Capsule;
        // A radius of -1 marks boxes and meshes, which the sweep sends to Touch.
        hot_.push_back({Gl(lo), Gl(hi), w.end0(), w.end1(),
                        round ? w.radius : -1.0f, c->gameObject()->layer(), p.body});
        parts_.push_back(p);
    }
    pairs_.clear();
    if (!anyTrigger) return;

    // The sweep order changes little between steps: keep it and let an insertion sort mend it.
    const std::size_t n = parts_.size();
    // sweep_ holds indexes into parts_, so the last order means something only while the same
    // colliders stand in the same places; otherwise it starts again from 0 to n - 1.
    bool same = lastOrder_.size() == n;
    for (std::size_t i = 0; same && i < n; ++i) same = lastOrder_[i] == parts_[i].collider;
    if (!same) {
        lastOrder_.resize(n);
        sweep_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            lastOrder_[i] = parts_[i].collider;
            sweep_[i] = static_cast<std::uint32_t>(i);
        }
    }
    auto lowX = [&](std::uint32_t i) { return hot_[i].lo.x; };
    for (std::size_t i = 1; i < n; ++i) {
        const std::uint32_t item = sweep_[i];
        const float at = lowX(item);
        std::size_t j = i;
        for (; j > 0 && at < lowX(sweep_[j - 1]); --j) sweep_[j] = sweep_[j - 1];
        sweep_[j] = item;
    }

    // Candidates wait in buckets by group and layer, so a part skips whole buckets it may
    // never pair with (units' search spheres never look at each other) without visiting them.
    found_.clear();
    for (auto& b : buckets_) b.items.clear();
    // The range check keeps the shift within 32 bits; a layer outside 0 to 31 ignores nothing.
    auto ignores = [&](int a, int b) {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && (world.layerIgnore[a] & (1u << b)) != 0;
    };
    for (const std::uint32_t i : sweep_) {
        const Hot& p = hot_[i];
        const Group group = parts_[i].group;
        const float x = p.lo.x;
        Bucket* own = nullptr;
        for (auto& bucket : buckets_) {
            if (bucket.group == group && bucket.layer == p.layer) own = &bucket;
            if (!kPairs[group][bucket.group] || ignores(p.layer, bucket.layer)) continue;
            auto& list = bucket.items;
            for (std::size_t k = 0; k < list.size();) {
                const std::uint32_t j = list[k];
                const Hot& q = hot_[j];
                // Low x never falls along the sweep, so a part that ended before this one can't
                // meet a later one: a part spanning 0 to 2 leaves when x reaches 3. The last item
                // takes its slot, so k stays put.
                if (q.hi.x < x) {  // behind the sweep for good
                    list[k] = list.back();
                    list.pop_back();
                    continue;
                }
                ++k;
                if (q.hi.y < p.lo.y || p.hi.y < q.lo.y || q.hi.z < p.lo.z || p.hi.z < q.lo.z) continue;
                if (p.body && p.body == q.body) continue;
                if (!world.ignoredPairs.empty() && !world.PairAllowed(*parts_[i].entry, *parts_[j].entry)) continue;
                const bool touching = p.radius >= 0 && q.radius >= 0
                                          ? RoundsOverlap(p.end0, p.end1, p.radius, q.end0, q.end1, q.radius)
                                          : Touch(parts_[i], parts_[j], dispatcher, info);
                if (!touching) continue;
                // The lower index goes in the high half: i = 3 and j = 1 make 1 << 32 | 3. Each
                // part joins its bucket after its own scan, so a pair is found once.
                const std::uint64_t lo = std::min(i, j), hi = std::max(i, j);
                found_.push_back(lo << 32 | hi);
            }
        }
        // Added after the loop, as growing buckets_ inside it could leave its references dangling.
        if (!own) own = &buckets_.emplace_back(Bucket{group, p.layer, {}});
        own->items.push_back(i);
    }

    // Two counting passes (by the higher index, then stably by the lower) give the pairs in
    // id order without a comparison sort.
    sorted_.resize(found_.size());
    // Counting at value + 1 and then summing makes counts_[v] the first slot for v: higher indexes
    // 2, 1, 2 put 1 at slot 0 and 2 from slot 1.
    counts_.assign(n + 1, 0);
    for (auto k : found_) ++counts_[(k & 0xffffffffu) + 1];
    for (std::size_t i = 1; i <= n; ++i) counts_[i] += counts_[i - 1];
    for (auto k : found_) sorted_[counts_[k & 0xffffffffu]++] = k;
    // Going through sorted_ in order keeps pairs with the same lower index ranked by the higher
    // one.
    counts_.assign(n + 1, 0);
    for (auto k : sorted_) ++counts_[(k >> 32) + 1];
    for (std::size_t i = 1; i <= n; ++i) counts_[i] += counts_[i - 1];
    for (auto k : sorted_) found_[counts_[k >> 32]++] = k;

    pairs_.reserve(found_.size());
    for (auto k : found_) {
        Collider* lo = parts_[k >> 32].collider;
        Collider* hi = parts_[k & 0xffffffffu].collider;
        pairs_.push_back({lo->instanceId(), hi->instanceId(), lo, hi});
    }
}

bool TriggerOverlaps::Touch(const Part& a, const Part& b, btCollisionDispatcher& dispatcher,
                            const btDispatcherInfo& info) const {
    // What remains after this is a box against a capsule or a pair with a mesh.
    if (auto exact = SolidsOverlap(a.solid, b.solid)) return *exact;
    const Part* sphere = a.solid.kind == ColliderKind::Sphere ? &a : b.solid.kind == ColliderKind::Sphere ? &b : nullptr;
    const Part* mesh = a.solid.kind == ColliderKind::Mesh ? &a : b.solid.kind == ColliderKind::Mesh ? &b : nullptr;
    if (sphere && mesh) {
        // The mesh's tree, in its own space (the scale is baked into its vertices).
        SphereOnMesh test;
        test.center = mesh->world.invXform(sphere->world.getOrigin());
        const btScalar r = sphere->solid.radius;
        test.radius2 = r * r;
        static_cast<const btConcaveShape*>(mesh->shape)
            ->processAllTriangles(&test, test.center - btVector3(r, r, r), test.center + btVector3(r, r, r));
        return test.touching;
    }
    btCollisionObjectWrapper wa(nullptr, a.shape, a.object, a.world, -1, a.child);
    btCollisionObjectWrapper wb(nullptr, b.shape, b.object, b.world, -1, b.child);
    btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    // A pair of shapes without an algorithm counts as not touching.
    if (!algorithm) return false;
    TouchResult result(&wa, &wb);
    algorithm->processCollision(&wa, &wb, info, &result);
    // The algorithm lives in memory the dispatcher hands out, so it is destroyed by hand before
    // that memory goes back.
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return result.touching;
}

void TriggerOverlaps::Drop(const Collider* c) {
    std::erase_if(pairs_, [&](const Pair& p) { return p.lo == c || p.hi == c; });
}

}  // namespace engine::detail
