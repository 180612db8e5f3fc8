/*
 * Starts the holder's fall while the effect is being created, then leaves the rest to the base
 * class.
 */
#include "combat/effects/handlers/EarthquakeEffect.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/effects/FallEffectTemp.h"
#include "combat/health/Health.h"

namespace qel {

std::shared_ptr<Effect> EarthquakeEffect::CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                          EffectReceiver* receiver, int effectIndex,
                                          const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                          const std::any& additionalData) {
    if (Health* holder = receiver ? receiver->HolderHealth() : nullptr) {
        // The component is added on the first fall and reused later. Activate ignores a unit that
        // is already down, so a second earthquake does not lengthen the fall, and the effect's
        // duration has no influence on it.
        auto* fall = holder->GetComponent<FallEffectTemp>();
        if (!fall) fall = holder->gameObject()->AddComponent<FallEffectTemp>();
        fall->Activate();
    }
    return EffectManagerBase::CreateEffect(effectData, sourceData, receiver, effectIndex, inGameAdditionalEffectData,
                                           additionalData);
}

}  // namespace qel
