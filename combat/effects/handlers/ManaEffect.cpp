/*
 * Restores mana on each tick and aims at the unit with the least mana left.
 */
#include "combat/effects/handlers/ManaEffect.h"

#include "combat/effects/Effect.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/health/Mana.h"


namespace qel {

void ManaEffect::OnTick(Effect& effect) {
    auto* receiver = effect.Receiver();
    Mana* mana = receiver ? receiver->HolderMana() : nullptr;
    if (!mana) return;
    // As a percentage, Value is a fraction: 0.5 of a maximum of 80 gives 40, without power
    // scaling.
    const float amount = effect.EffectData.IsPercent ? mana->MaxMana() * effect.EffectData.Value : PoweredValue(effect);
    mana->ChangeValue(amount);
}

// Units without mana or with a full pool are left out. The rest compare by amount, so 10 of 20
// comes before 30 of 300.
std::shared_ptr<SpellTarget> ManaEffect::GetTarget(HealthType casterHealthType, HealthType target,
                                                   const std::vector<TargetPair>& availableTargets) {
    return LowestFirst(casterHealthType, target, availableTargets, [](Health& h) -> std::optional<float> {
        Mana* mana = h.GetComponent<Mana>();
        if (mana && mana->CurrentMana() < mana->MaxMana()) return mana->CurrentMana();
        return std::nullopt;
    });
}

}  // namespace qel
