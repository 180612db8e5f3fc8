/*
 * Keeps an effect's boosts on the holder's stats under the effect id. OnTick adds the entry or
 * updates the existing one, so repeated ticks do not pile up, and OnRemoveEffect takes it off.
 */
#include "combat/effects/handlers/CharactersticChangeEffect.h"

#include "combat/effects/Effect.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/stats/Characteristics.h"
#include "engine/Log.h"

namespace qel {
namespace {
// Null when the receiver, its health or the stats are absent; both callers then do nothing.
Characteristics* HolderStats(Effect& effect) {
    auto* receiver = effect.Receiver();
    Health* holder = receiver ? receiver->HolderHealth() : nullptr;
    return holder ? holder->Characteristics() : nullptr;
}
}  // namespace

void CharactersticChangeEffect::OnTick(Effect& effect) {
    // An instant change would never be taken back, so it changes nothing.
    if (effect.EffectData.Duration == 0) return;
    auto list = effect.EffectData.GetComponent<CharacteristicBoostList>();
    if (!list) {
        engine::Log::Error("Data is null");
        return;
    }
    // A copy, because the scaling below must not alter the effect's own list. A Value of 5 with
    // three stacks becomes 15 on each tick, not 15 and then 45.
    std::vector<CharacteristicBoostValue> boosts = list->Boosts;
    const auto type = effect.EffectData.StackingType;
    if (effect.StackingCount > 1 && (type == StackingType::AddValue || type == StackingType::AddAllValues)) {
        for (auto& b : boosts) {
            b.Value *= static_cast<float>(effect.StackingCount);
            b.PercentValue *= static_cast<float>(effect.StackingCount);
        }
    }
    auto* stats = HolderStats(effect);
    if (!stats) return;
    if (stats->IsContainsBoost(effect.EffectId()))
        stats->UpdateBoost(effect.EffectId(), boosts);
    else
        stats->AddBoost(effect.EffectId(), boosts, true);
}

void CharactersticChangeEffect::OnRemoveEffect(Effect& effect) {
    auto* stats = HolderStats(effect);
    // An effect that never filed a boost has nothing to take back.
    if (stats && stats->IsContainsBoost(effect.EffectId())) stats->RemoveBoost(effect.EffectId(), true);
}

}  // namespace qel
