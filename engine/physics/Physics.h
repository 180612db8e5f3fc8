#pragma once
// The physics world of the running battle: gravity, the layer collision table and
// queries. One single-threaded Bullet world, built fresh when a level scene loads and on
// Engine::ResetAll; it steps once per fixed step (0.02 s), never in substeps.
//
// Queries see colliders where the last step (or SyncTransforms) left them, and answer in
// a fixed order: rays by distance, then creation order; overlaps in creation order.
// Triggers are left out unless asked for; disabled colliders are never found.
#include "engine/Object.h"

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void setGravity(const Vector3& g);

    // The layer collision table: every pair collides unless set otherwise.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Two colliders that never touch each other.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);

    // Nearest hit along the ray up to maxDistance; a ray starting inside a collider does
    // not report it.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = -5, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity, int layerMask = -5,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = -1,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Fills the caller's buffer with the first colliders found (creation order) and
    // answers how many; nothing beyond its size is written.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                     int layerMask = -1,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static Vector3 ClosestPoint(const Vector3& point, const Collider& collider);

    // What UseGlobal means (false: triggers ignored).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);

    // Pushes transform changes of colliders and bodies into the world now, for queries
    // made before the next step.
    static void SyncTransforms();
    // For tests and tools: runs one physics step (with its contacts) outside the frame loop.
    static void Simulate(float step);
    // A hash of every dynamic body's pose and velocity, in creation order (determinism checks).
    static std::uint64_t PoseHash();
    static std::size_t BodyCount();
};

}  // namespace engine
