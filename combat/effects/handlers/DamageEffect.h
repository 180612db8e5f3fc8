#pragma once
// Damage per tick, scaled by power and the delivery's power percent, with a critical roll.
#include "combat/effects/TickingEffectManager.h"

namespace qel {

class DamageEffect : public TickingEffectManager {
public:
    void OnTick(Effect& effect) override;
    // The damage step shared with the drain: answers the holder's real change of health.
    static float DealDamage(Effect& effect);
};

}  // namespace qel
