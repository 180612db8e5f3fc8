#pragma once
// Delivers the effects to the casting unit itself; needs no target.
#include "combat/spells/SpellCasterBase.h"

namespace qel {

class SpellCasterNone : public SpellCasterBase {
public:
    bool CastSpell(int spellId, const SourceData& sourceData, SpellTarget* target, SpellCaster* caster) override;
};

}  // namespace qel
