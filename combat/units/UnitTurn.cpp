/*
 * Turns a transform part of the way towards a point while keeping it upright.
 */
#include "combat/units/UnitTurn.h"

#include <algorithm>

namespace qel {

void UnitTurn::Towards(engine::Transform* t, const engine::Vector3& from, const engine::Vector3& to, float factor) {
    if (!t) return;
    const engine::Vector3 look = to - from;
    // A near-zero vector has no direction, and normalizing it would put NaN into the rotation.
    if (glm::length(look) <= 1e-6f) return;
    const auto wanted = glm::quatLookAtLH(glm::normalize(look), engine::Vector3(0, 1, 0));
    const auto blended = glm::slerp(t->rotation(), wanted, std::clamp(factor, 0.f, 1.f));
    t->setRotation(engine::QuaternionFromEuler({0, engine::EulerFromQuaternion(blended).y, 0}));
}

}  // namespace qel
