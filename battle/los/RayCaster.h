#pragma once
// Whether the path from a point (an explosion, a mine) to a target collider is clear of
// walls and of damage-blocking bodies. The main test casts up to three rays: to the
// target's centre and to the two edges of its silhouette seen from the point, so a body
// half hidden behind a barricade is still hit.
#include "engine/Object.h"

#include <array>
#include <utility>

namespace engine {
class Collider;
}

namespace qel {

class RayCaster {
public:
    // (clear, the collider that blocked or none).
    using Result = std::pair<bool, engine::Collider*>;

    static Result IsClear3Dots(const engine::Vector3& start, const engine::Collider& target, int layerMask);
    // One ray to the target's position (raised by 1 for personages).
    static Result IsClear(const engine::Vector3& start, const engine::Collider& target, int layerMask);
    // The target's centre, then the edge points on either side as seen from origin.
    static std::array<engine::Vector3, 3> GetThreeKeyPoints(const engine::Collider& collider,
                                                           const engine::Vector3& origin);
    // Walls always block; explosion-reactive bodies block when their MayExplode says so.
    static bool IsBlocker(const engine::Collider& collider);
};

}  // namespace qel
