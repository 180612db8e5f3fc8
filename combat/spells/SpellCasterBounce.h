#pragma once
// A bounce chain that starts at the first target.
#include "combat/spells/SpellCasterBase.h"

namespace qel {

class SpellCasterBounce : public SpellCasterBase {
public:
    bool CastSpell(int spellId, const SourceData& sourceData, SpellTarget* target, SpellCaster* caster) override;
};

}  // namespace qel
