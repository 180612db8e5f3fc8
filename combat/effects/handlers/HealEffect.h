#pragma once
// Healing per tick, or a fraction of the maximum; aims at the most wounded first.
#include "combat/effects/TickingEffectManager.h"

namespace qel {

class HealEffect : public TickingEffectManager {
public:
    void OnTick(Effect& effect) override;
    std::shared_ptr<SpellTarget> GetTarget(HealthType casterHealthType, HealthType target,
                                           const std::vector<TargetPair>& availableTargets) override;
};

}  // namespace qel
