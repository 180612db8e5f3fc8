#pragma once
// The base of the handlers that act every second while their effect lasts (damage, heal,
// mana, drain): the effect joins the one-second tick unless it is instant.
#include "combat/effects/EffectManagerBase.h"

namespace qel {

class TickingEffectManager : public EffectManagerBase {
public:
    std::shared_ptr<Effect> CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                         EffectReceiver* receiver, int effectIndex,
                                         const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                         const std::any& additionalData) override;
};

}  // namespace qel
