/*
 * Puts a shield on the receiver when the effect is created and takes it off when the effect is
 * removed. The effect id ties the two steps together: AddShield and RemoveShield must be given the
 * same one.
 */
#include "combat/effects/handlers/ShieldEffect.h"

#include "combat/effects/Effect.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Shield.h"
#include "engine/Log.h"

namespace qel {

std::shared_ptr<Effect> ShieldEffect::CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                          EffectReceiver* receiver, int effectIndex,
                                          const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                          const std::any& additionalData) {
    auto effect = EffectManagerBase::CreateEffect(effectData, sourceData, receiver, effectIndex,
                                                  inGameAdditionalEffectData, additionalData);
    effect->DestroyThisEndCreateNewSameEffect = true;
    // With no receiver, or a receiver whose holder has no shield component, the effect is still
    // created and returned, just without any capacity added.
    if (Shield* shield = receiver ? receiver->HolderShield() : nullptr)
        shield->AddShield(effect->EffectId(), PoweredValue(*effect));
    return effect;
}

void ShieldEffect::OnRemoveEffect(Effect& effect) {
    auto* receiver = effect.Receiver();
    if (!receiver || !receiver->HolderHealth()) {
        engine::Log::Error("Something wrong");
        return;
    }
    if (Shield* shield = receiver->HolderShield()) shield->RemoveShield(effect.EffectId());
}

}  // namespace qel
