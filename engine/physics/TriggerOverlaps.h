#pragma once
// Inside the engine only: every touching (trigger, collider) pair of a step, found without
// Bullet's pair cache, narrowphase or manifolds. Triggers touch far more than they collide
// (a unit's search sphere overlaps most of the field), and a trigger needs only a yes or no.
#include "engine/physics/ShapeMath.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace engine::detail {

class PhysicsWorld;
struct Entry;

class TriggerOverlaps {
public:
    struct Pair {
        std::uint64_t loId, hiId;
        Collider* lo;
        Collider* hi;
    };

    // Finds the pairs at the Bullet world's current poses, sorted by (lower id, higher id).
    void Find(const PhysicsWorld& world, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    const std::vector<Pair>& pairs() const { return pairs_; }
    // A collider leaving the world before its pairs are delivered.
    void Drop(const Collider* c);
    void Clear() { pairs_.clear(); }

private:
    // What may pair with what: a trigger on one side and a body on one side.
    enum Group : std::uint8_t { MovingTrigger, MovingSolid, StaticTrigger, StaticSolid, kGroups };
    struct Part {
        Collider* collider;
        const Entry* entry;
        const btCollisionObject* object;
        const btCollisionShape* shape;
        const Rigidbody* body;
        btTransform world;
        WorldShape solid;
        int child;
        Group group;
    };
    // What the sweep reads for every candidate, packed apart from the rest.
    struct Hot {
        Vector3 lo, hi;      // world bounds
        Vector3 end0, end1;  // a sphere's or capsule's segment
        float radius;        // below zero for the other shapes
        int layer;
        const Rigidbody* body;
    };
    bool Touch(const Part& a, const Part& b, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) const;

    std::vector<Part> parts_;           // in creation order, so an index ranks by id
    std::vector<Hot> hot_;              // beside parts_
    std::vector<Collider*> lastOrder_;  // the colliders behind sweep_
    std::vector<std::uint32_t> sweep_;  // parts by the low x of their bounds, kept between steps
    struct Bucket {
        Group group;
        int layer;
        std::vector<std::uint32_t> items;  // parts whose bounds the sweep is still inside
    };
    std::vector<Bucket> buckets_;  // kept between steps, a handful in any scene
    std::vector<std::uint64_t> found_, sorted_;  // (lower index, higher index) packed
    std::vector<std::uint32_t> counts_;
    std::vector<Pair> pairs_;
    std::uint64_t pass_ = 0;
};

}  // namespace engine::detail
