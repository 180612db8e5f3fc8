/*
 * Turns an effect's power into a negative health change on each tick.
 */
#include "combat/effects/handlers/DamageEffect.h"

#include "combat/effects/Effect.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"

namespace qel {

void DamageEffect::OnTick(Effect& effect) { DealDamage(effect); }

float DamageEffect::DealDamage(Effect& effect) {
    auto* receiver = effect.Receiver();
    Health* holder = receiver ? receiver->HolderHealth() : nullptr;
    if (!holder) return 0;
    // The percent is a plain factor, ignored unless positive, and the critical bonus comes last:
    // 100 at 0.5 gives 50, and a critical with CritPower 50 makes it 75.
    float amount = PoweredValue(effect);
    const float percent = effect.inGameAdditionalEffectData.EffectPowerPercent;
    if (percent > 0) amount *= percent;
    const bool crit = effect.SourceData.RollCritical();
    if (crit) amount += amount * effect.SourceData.CritPower / 100;
    return holder->ChangeHealth(-amount, effect.SourceData.GetSceneObject(), effect.EffectData.DamageType, crit).first;
}

}  // namespace qel
