/*
 * Pushes the holder back as the effect is created, then builds the effect through the base class.
 */
#include "combat/effects/handlers/PushEffect.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/views/PushingOnHit.h"

namespace qel {

std::shared_ptr<Effect> PushEffect::CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                          EffectReceiver* receiver, int effectIndex,
                                          const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                          const std::any& additionalData) {
    Health* holder = receiver ? receiver->HolderHealth() : nullptr;
    // A holder without PushingOnHit stays where it is but still gets the effect. Refreshing a kept
    // effect does not come through here, so it does not push again.
    if (auto* pushing = holder ? holder->GetComponent<PushingOnHit>() : nullptr)
        pushing->PushBack(effectData.Value, effectData.AdditionalValue);
    return EffectManagerBase::CreateEffect(effectData, sourceData, receiver, effectIndex, inGameAdditionalEffectData,
                                           additionalData);
}

}  // namespace qel
