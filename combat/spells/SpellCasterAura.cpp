/*
 * Delivers an aura tick without any carrier: each listed target that still has a health gets the
 * effects and the hit view in the same call.
 */
#include "combat/spells/SpellCasterAura.h"

#include "combat/health/Health.h"
#include "combat/targets/SpellTarget.h"

namespace qel {

bool SpellCasterAura::CastSpell(int spellId, const SourceData& sourceData, SpellTarget* target, SpellCaster*) {
    if (!target || !target->IsAvailableTarget()) return false;
    SpellData data = ReadSpell(spellId, sourceData);
    // The loop runs over its own copy, so effects that change the target's list cannot disturb it.
    std::vector<TargetPair> list = target->Targets() ? *target->Targets() : std::vector<TargetPair>{target->MainTarget()};
    for (const auto& entry : list) {
        Health* unit = entry.health.get();
        if (!unit) continue;
        ApplyEffects(unit, data, sourceData, 0, {});
        HitView(data, unit, entry.collider ? entry.collider->transform()->position() : unit->transform()->position());
    }
    return true;
}

}  // namespace qel
