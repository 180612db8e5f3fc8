#pragma once
// One projectile at the first target.
#include "combat/spells/SpellCasterBase.h"

namespace qel {

class SpellCasterSingle : public SpellCasterBase {
public:
    bool CastSpell(int spellId, const SourceData& sourceData, SpellTarget* target, SpellCaster* caster) override;
};

}  // namespace qel
