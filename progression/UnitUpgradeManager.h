#pragma once
// Unit unlocks and level-ups; only the events the core services listen to so far.
#include "engine/Event.h"

namespace qel {

class UnitUpgradeManager {
public:
    // (id), after a unit was unlocked.
    static engine::Event<int>& OnOpenUnit();
    // (id, level), after a unit's level was raised and paid; level is the new saved level.
    static engine::Event<int, int>& OnUnitUpgrade();
};

}  // namespace qel
