#pragma once
// Scales a unit's base stats by its power: the "PowerMultiplier" source raises maximum
// health and power in proportion to the unit entity's own values. Applies itself before the
// first frame; owners that change the fields apply again, which replaces the old boosts.
#include "core/data/CombatRecords.h"
#include "engine/Object.h"

#include <vector>

namespace qel {

class CharacteristicsPowerMultiplier : public engine::Component {
public:
    static constexpr const char* SOURCE_ID = "PowerMultiplier";

    float Multiplier = 1;
    float AdditionalHealthMultiplierPerTier = 0;
    float ZoneNetWorthMultiplier = 0;
    float UnitZoneResourceCapacityMultiplier = 0;

    void ApplyMultiplier();
    static bool IsCanMultiplied(int id) { return id == 1 || id == 3; }
    // The boosts ApplyMultiplier files, from the entity's base boosts.
    std::vector<CharacteristicBoostValue> MultiplierBoosts(const std::vector<CharacteristicBoostValue>& base) const;

    void Start() override;
};

}  // namespace qel
