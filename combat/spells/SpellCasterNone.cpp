/*
 * Applies the spell's effects at once to the source's health, together with the extra data the
 * caster holds for that spell id.
 */
#include "combat/spells/SpellCasterNone.h"

#include "combat/spells/SpellCaster.h"

namespace qel {

bool SpellCasterNone::CastSpell(int spellId, const SourceData& sourceData, SpellTarget*, SpellCaster* caster) {
    SpellData data = ReadSpell(spellId, sourceData);
    ApplyEffects(sourceData.SourceHealth.get(), data, sourceData, 0, caster ? caster->GetAdditionalData(spellId) : std::any{});
    return true;
}

}  // namespace qel
