#pragma once
// The one way to read a spell's record for a cast: a copy, changed by the source unit's
// modifiers when it has them. Never cached here.
#include "core/data/CombatRecords.h"

namespace qel {

class Modificators;

class SpellDataExtensions {
public:
    // An unknown id logs and answers an all-zero record with no effects.
    static SpellData GetModifiedSpellData(int spellId, Modificators* modificators);
    static SpellData GetSpellDataByLevel(int spellId, int spellLevel);
};

}  // namespace qel
