#pragma once
// How battle units turn: towards a point, yaw only, blending part of the way each frame.
#include "engine/Object.h"

namespace qel {

class UnitTurn {
public:
    // Blends the rotation towards looking from `from` at `to` by `factor` (clamped to
    // [0, 1]) and keeps only the yaw. Nothing when the two points coincide.
    static void Towards(engine::Transform* t, const engine::Vector3& from, const engine::Vector3& to, float factor);
    static void Towards(engine::Transform* t, const engine::Vector3& to, float factor) {
        Towards(t, t->position(), to, factor);
    }
};

}  // namespace qel
