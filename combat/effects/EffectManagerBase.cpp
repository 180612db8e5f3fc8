/*
 * Gives effect handlers their default way to make an effect and to pick targets, with helpers for
 * choosing sides and scaling values. Both target searches first resolve the wanted side from the
 * caster's, then filter the given pairs into a new SpellTarget, which may be empty but is not
 * null. Nothing is kept between calls.
 */
#include "combat/effects/EffectManagerBase.h"

#include "combat/effects/Effect.h"
#include "combat/health/Health.h"

#include <algorithm>

namespace qel {

std::shared_ptr<Effect> EffectManagerBase::CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                                        EffectReceiver* receiver, int effectIndex,
                                                        const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                                        const std::any& additionalData) {
    return Effect::Create(effectData, sourceData, receiver, effectIndex, inGameAdditionalEffectData, additionalData);
}

// An Enemy caster turns Ally into Enemy, and any side but Ally and All into Ally; All is never
// turned.
HealthType EffectManagerBase::GetCorrectHealthType(HealthType casterHealthType, HealthType spellTargetHealthType) {
    if (casterHealthType != HealthType::Enemy || spellTargetHealthType == HealthType::All) return spellTargetHealthType;
    return spellTargetHealthType == HealthType::Ally ? HealthType::Enemy : HealthType::Ally;
}

bool EffectManagerBase::MatchesSide(HealthType resolved, HealthType unitSide) {
    if (resolved == HealthType::All) return unitSide != HealthType::None;
    return unitSide == resolved;
}

std::shared_ptr<SpellTarget> EffectManagerBase::GetTarget(HealthType casterHealthType, HealthType target,
                                                          const std::vector<TargetPair>& availableTargets) {
    const HealthType side = GetCorrectHealthType(casterHealthType, target);
    std::vector<TargetPair> kept;
    // A pair whose health is gone drops out; the others are copied, so the caller's list stays as
    // it was.
    for (const auto& pair : availableTargets)
        if (auto* h = pair.health.get(); h && MatchesSide(side, h->HealthType())) kept.push_back(pair);
    return std::make_shared<SpellTarget>(std::move(kept));
}

float EffectManagerBase::PoweredValue(const Effect& effect) {
    // A value of 20 at power 1.5 gives 30, or 20 when power is ignored.
    return effect.EffectData.Value * (effect.EffectData.IgnorePower ? 1.0f : effect.SourceData.Power);
}

std::shared_ptr<SpellTarget> EffectManagerBase::LowestFirst(
    HealthType casterHealthType, HealthType target, const std::vector<TargetPair>& availableTargets,
    const std::function<std::optional<float>(Health&)>& level) {
    const HealthType side = GetCorrectHealthType(casterHealthType, target);
    std::vector<std::pair<TargetPair, float>> kept;
    for (const auto& pair : availableTargets) {
        Health* h = pair.health.get();
        if (!h || !MatchesSide(side, h->HealthType())) continue;
        // The level is asked once per pair, before sorting, and no answer leaves the pair out.
        // Levels of 0.9, none, 0.2 and 0.9 come out as the third, first and fourth pair.
        if (auto v = level(*h)) kept.emplace_back(pair, *v);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<TargetPair> out;
    out.reserve(kept.size());
    for (auto& k : kept) out.push_back(k.first);
    return std::make_shared<SpellTarget>(std::move(out));
}

}  // namespace qel
