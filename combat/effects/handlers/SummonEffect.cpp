#include "combat/effects/handlers/SummonEffect.h"

#include "combat/effects/Effect.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/Log.h"

namespace qel {

std::shared_ptr<Effect> SummonEffect::CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                          EffectReceiver* receiver, int effectIndex,
                                          const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                          const std::any& additionalData) {
    if (!sourceData.SourceHealth) return nullptr;
    auto effect = EffectManagerBase::CreateEffect(effectData, sourceData, receiver, effectIndex,
                                                  inGameAdditionalEffectData, additionalData);
    effect->DestroyThisEndCreateNewSameEffect = true;
    // Summoned units need battle units and their registry, which do not exist yet.
    engine::Log::Warning("[SummonEffect] => CreateEffect: summoning {} of {} is not available yet",
                         effectData.Value, effectData.SpawnObjectID);
    return effect;
}

void SummonEffect::OnRemoveEffect(Effect& effect) {
    auto* receiver = effect.Receiver();
    if (!receiver || !receiver->HolderHealth()) engine::Log::Error("Something wrong");
}

}  // namespace qel
