#pragma once
// The arc thrown carriers and arrows fly: the straight line at t (held in [0, 1]) raised by
// a half sine of the given height.
#include "engine/Object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qel {

inline engine::Vector3 FlightArc(const engine::Vector3& from, const engine::Vector3& to, float t, float height) {
    engine::Vector3 p = from + (to - from) * std::clamp(t, 0.0f, 1.0f);
    p.y += std::sin(t * std::numbers::pi_v<float>) * height;
    return p;
}

}  // namespace qel
