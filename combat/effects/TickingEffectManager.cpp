/*
 * Creates the effect through the base class and starts its periodic tick unless the duration is
 * zero.
 */
#include "combat/effects/TickingEffectManager.h"

#include "combat/effects/Effect.h"

namespace qel {

std::shared_ptr<Effect> TickingEffectManager::CreateEffect(const EffectData& effectData,
                                                           const SourceData& sourceData, EffectReceiver* receiver,
                                                           int effectIndex,
                                                           const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                                           const std::any& additionalData) {
    // The tick is started before ApplyEffect makes its own first OnTick call. A damage effect of
    // duration 3 thus acts on application and then every second, while one of duration 0 has only
    // the first.
    auto effect = EffectManagerBase::CreateEffect(effectData, sourceData, receiver, effectIndex,
                                                  inGameAdditionalEffectData, additionalData);
    // A negative duration ticks until removed; an instant effect only at application.
    if (effectData.Duration != 0) effect->StartTick(1);
    return effect;
}

}  // namespace qel
