#pragma once
// The launch impulse that sends a body from a start point onto a target on a parabola
// whose highest point lies at a given world height. Used by the AI's throws; it does not
// touch the body. Air drag is not taken into account.
#include "engine/Object.h"

namespace engine {
class Rigidbody;
}

namespace qel {

class BallisticApexSolver {
public:
    // On success `direction` is a unit vector and `force` the impulse (mass x launch speed;
    // mass 1 without a body). On failure both are zero.
    static bool TryGetDirectionAndImpulseByApex(const engine::Rigidbody* rb, const engine::Vector3& start,
                                                const engine::Vector3& target, float apexY,
                                                engine::Vector3& direction, float& force);
};

}  // namespace qel
