#pragma once
// The effects at once on the main target (a list target gives its first unit).
#include "combat/spells/SpellCasterBase.h"

namespace qel {

class SpellCasterTargetSplash : public SpellCasterBase {
public:
    bool CastSpell(int spellId, const SourceData& sourceData, SpellTarget* target, SpellCaster* caster) override;
};

}  // namespace qel
