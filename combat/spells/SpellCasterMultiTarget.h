#pragma once
// A homing projectile per listed target, or a fan of straight ones at the first target.
#include "combat/spells/SpellCasterBase.h"

namespace qel {

class SpellCasterMultiTarget : public SpellCasterBase {
public:
    bool CastSpell(int spellId, const SourceData& sourceData, SpellTarget* target, SpellCaster* caster) override;
};

}  // namespace qel
