#pragma once
// A spell zone: started at once, thrown onto its spot, or left to the cast action. The zone
// of a pending cast made at its animation's start is the one delivered.
#include "combat/spells/SpellCasterBase.h"
#include "engine/Ref.h"

namespace qel {

class SpellZone;

class SpellCasterZone : public SpellCasterBase {
public:
    bool CastSpell(int spellId, const SourceData& sourceData, SpellTarget* target, SpellCaster* caster) override;
    SpellZone* GetSpellZone(int spellId, const SourceData& sourceData, SpellTarget* target, SpellCaster* caster);
    // Where a moving unit will be: 1.5 back along the world's forward axis; zero when standing.
    static engine::Vector3 AddMoveOffset(Health* targetHealth);
};

}  // namespace qel
