#pragma once
// Files the effect's boost list (x its stack count when stacking adds) under the effect id on the holder's stats; takes it back on removal.
#include "combat/effects/EffectManagerBase.h"

namespace qel {

class CharactersticChangeEffect : public EffectManagerBase {
public:
    void OnTick(Effect& effect) override;
    void OnRemoveEffect(Effect& effect) override;
};

}  // namespace qel
