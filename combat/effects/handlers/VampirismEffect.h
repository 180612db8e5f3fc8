#pragma once
// Damage as the damage effect deals it, a share of what was taken going back to the source.
#include "combat/effects/TickingEffectManager.h"

namespace qel {

class VampirismEffect : public TickingEffectManager {
public:
    void OnTick(Effect& effect) override;
};

}  // namespace qel
