/*
 * Restores health on each tick and steers healing spells towards wounded units.
 */
#include "combat/effects/handlers/HealEffect.h"

#include "combat/effects/Effect.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"


namespace qel {

void HealEffect::OnTick(Effect& effect) {
    auto* receiver = effect.Receiver();
    Health* holder = receiver ? receiver->HolderHealth() : nullptr;
    if (!holder) return;
    // In percent mode Value is a fraction of the maximum and power is not applied: 0.25 of 200
    // heals 50 per tick.
    const float amount = effect.EffectData.IsPercent ? holder->MaxHealth() * effect.EffectData.Value
                                                     : PoweredValue(effect);
    holder->ChangeHealth(amount, effect.SourceData.GetSceneObject(), DamageType::None, false);
}

std::shared_ptr<SpellTarget> HealEffect::GetTarget(HealthType casterHealthType, HealthType target,
                                                   const std::vector<TargetPair>& availableTargets) {
    // The unit with the least health left first, whatever its maximum; full ones are left out.
    return LowestFirst(casterHealthType, target, availableTargets, [](Health& h) -> std::optional<float> {
        // Compares absolute health, so a unit at 40 of 50 comes before one at 60 of 500. Returning
        // no value leaves the unit out.
        if (h.CurrentHealth() < h.MaxHealth()) return h.CurrentHealth();
        return std::nullopt;
    });
}

}  // namespace qel
