/*
 * Adds hit-protection charges to the holder each time an effect is created.
 */
#include "combat/effects/handlers/ProtectionEffect.h"

#include "combat/effects/Effect.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/views/HitProtection.h"

namespace qel {

std::shared_ptr<Effect> ProtectionEffect::CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                          EffectReceiver* receiver, int effectIndex,
                                          const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                          const std::any& additionalData) {
    auto effect = EffectManagerBase::CreateEffect(effectData, sourceData, receiver, effectIndex,
                                                  inGameAdditionalEffectData, additionalData);
    // Makes ApplyEffect replace a running effect instead of refreshing it. A refresh would bypass
    // CreateEffect and so give no new charges.
    effect->DestroyThisEndCreateNewSameEffect = true;
    Health* holder = receiver ? receiver->HolderHealth() : nullptr;
    // The cast drops the fraction, so a Value of 2.9 gives 2 charges. Without a holder or its
    // protection the effect is still returned.
    if (auto* protection = holder ? holder->HitProtection() : nullptr)
        protection->AddHitProtection(static_cast<int>(effectData.Value));
    return effect;
}

}  // namespace qel
