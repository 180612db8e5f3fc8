#pragma once
// A shield of the effect's capacity under the effect id; a re-application replaces it.
#include "combat/effects/EffectManagerBase.h"

namespace qel {

class ShieldEffect : public EffectManagerBase {
public:
    std::shared_ptr<Effect> CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                         EffectReceiver* receiver, int effectIndex,
                                         const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                         const std::any& additionalData) override;
    void OnRemoveEffect(Effect& effect) override;
};

}  // namespace qel
