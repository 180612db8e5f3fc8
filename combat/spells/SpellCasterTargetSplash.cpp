/*
 * Applies the effects to the first target's health within the call itself, with the caster's extra
 * data for the spell, and then shows the hit view there.
 */
#include "combat/spells/SpellCasterTargetSplash.h"

#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/targets/SpellTarget.h"
#include "core/pool/PrefabComponent.h"
#include "core/pool/PrefabsManager.h"

namespace qel {

bool SpellCasterTargetSplash::CastSpell(int spellId, const SourceData& sourceData, SpellTarget* target,
                                        SpellCaster* caster) {
    TargetPair main = target ? target->GetFirstTarget() : TargetPair{};
    if (!main.health) return false;
    SpellData data = ReadSpell(spellId, sourceData);
    ApplyEffects(main.health.get(), data, sourceData, 0, caster ? caster->GetAdditionalData(spellId) : std::any{});
    // The effects just applied may have removed the unit, so its health is tested again before its
    // position is read.
    if (!data.SpellViewData.HitEffect.empty() && main.health) {
        if (auto* hit = PrefabsManager::Instantiate(data.SpellViewData.HitEffect))
            hit->transform()->setPosition(main.health->transform()->position());
    }
    return true;
}

}  // namespace qel
