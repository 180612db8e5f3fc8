#pragma once
// Stand-in for the in-battle building until it lands: only the cooldown its bar reads.
#include "engine/Object.h"

#include <utility>

namespace qel {

class InGameBuilding : public engine::Component {
public:
    // (seconds left, the whole cooldown after the building's reduction).
    float currentCooldown = 0;
    float fullCooldown = 0;

    std::pair<float, float> GetCooldown() const { return {currentCooldown, fullCooldown}; }
};

}  // namespace qel
