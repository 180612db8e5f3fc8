/*
 * Merges boosts by CharacteristicID in a linear search, so AddBoost adds no second entry for an
 * id.
 */
#include "core/data/CombatRecords.h"

namespace qel {

void CharacteristicBoostList::AddBoost(const CharacteristicBoostValue& boost) {
    for (auto& b : Boosts) {
        if (b.CharacteristicID != boost.CharacteristicID) continue;
        b.Value += boost.Value;
        b.PercentValue += boost.PercentValue;
        return;
    }
    Boosts.push_back(boost);
}

}  // namespace qel
