/*
 * Overrides effect creation alone and keeps no state of its own; removal of the effect stays with
 * whatever EffectManagerBase defines, since no other hook is replaced here.
 */
#pragma once
// Pushes the holder along the world's forward axis.
#include "combat/effects/EffectManagerBase.h"

namespace qel {

class PushEffect : public EffectManagerBase {
public:
    std::shared_ptr<Effect> CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                         EffectReceiver* receiver, int effectIndex,
                                         const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                         const std::any& additionalData) override;
};

}  // namespace qel
