#pragma once
// An estimate of the player's strength, which the enemy team is strengthened by: the three
// best opened units with their unspent level resource counted as levels to come, and the
// best free head, gloves, chest and boots item handed to each of them in turn.
#include "core/data/ComponentRecords.h"

namespace qel {

class PlayerPowerCalculator {
public:
    // The latest estimate; 0 until first computed.
    static int MaxAvailablePower();
    // Recomputes it; a player without opened units keeps the previous value.
    static void CalculatePower();

    // An item's base by rarity (10 for rarities without their own) and its extra (0).
    static float DefaultStat(RarityType rarity);
    static float AdditionalPower(RarityType rarity);
};

}  // namespace qel
