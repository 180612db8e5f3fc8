#pragma once
// Marks the point the aiming camera faces: the middle of the enemy trench.
#include "engine/Object.h"

namespace qel {

class EnemyCenterComponent : public engine::Component {};

}  // namespace qel
