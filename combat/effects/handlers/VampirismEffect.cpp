#include "combat/effects/handlers/VampirismEffect.h"

#include "combat/effects/Effect.h"
#include "combat/effects/handlers/DamageEffect.h"
#include "combat/health/Health.h"

#include <cmath>

namespace qel {

void VampirismEffect::OnTick(Effect& effect) {
    const float delta = DamageEffect::DealDamage(effect);
    // A source that is gone (or dead) drains for no one.
    Health* source = effect.SourceData.SourceHealth.get();
    if (!source || source->IsDeath()) return;
    source->ChangeHealth(std::abs(effect.EffectData.AdditionalValue * delta), nullptr, DamageType::None, false);
}

}  // namespace qel
