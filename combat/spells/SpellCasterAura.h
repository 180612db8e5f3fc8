#pragma once
// An aura tick: the effects at once on every listed target (a main pair is a list of one).
#include "combat/spells/SpellCasterBase.h"

namespace qel {

class SpellCasterAura : public SpellCasterBase {
public:
    bool CastSpell(int spellId, const SourceData& sourceData, SpellTarget* target, SpellCaster* caster) override;
};

}  // namespace qel
