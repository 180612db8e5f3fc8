#pragma once
// Brings units into play for its source. Until battle units exist it logs and makes none.
#include "combat/effects/EffectManagerBase.h"

namespace qel {

class SummonEffect : public EffectManagerBase {
public:
    std::shared_ptr<Effect> CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                         EffectReceiver* receiver, int effectIndex,
                                         const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                         const std::any& additionalData) override;
    void OnRemoveEffect(Effect& effect) override;
};

}  // namespace qel
