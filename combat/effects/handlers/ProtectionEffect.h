/*
 * Charges are granted at creation and no removal step is declared to take them back, so repeated
 * applications each grant their own.
 */
#pragma once
// Gives hit-protection charges; they outlast the effect.
#include "combat/effects/EffectManagerBase.h"

namespace qel {

class ProtectionEffect : public EffectManagerBase {
public:
    std::shared_ptr<Effect> CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                         EffectReceiver* receiver, int effectIndex,
                                         const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                         const std::any& additionalData) override;
};

}  // namespace qel
