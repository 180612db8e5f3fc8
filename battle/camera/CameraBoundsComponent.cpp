#include "battle/camera/CameraBoundsComponent.h"

#include "engine/physics/BoxCollider.h"

#include <algorithm>

namespace qel {

engine::Vector3 CameraBoundsComponent::Clamp(const engine::Vector3& position) const {
    auto* box = GetComponent<engine::BoxCollider>();
    if (!box) return position;
    const engine::Bounds b = box->bounds();
    // The height is left alone: the modes choose it.
    return {std::clamp(position.x, b.min().x, b.max().x), position.y, std::clamp(position.z, b.min().z, b.max().z)};
}

}  // namespace qel
