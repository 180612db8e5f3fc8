#pragma once
// Its object's box collider gives the horizontal bounds of the shell camera. The box is
// kept disabled in the scenes, so it touches nothing; its bounds still follow the object.
#include "engine/Object.h"

namespace qel {

class CameraBoundsComponent : public engine::Component {
public:
    // The position with x and z clamped into the box; unchanged without a box.
    engine::Vector3 Clamp(const engine::Vector3& position) const;
};

}  // namespace qel
