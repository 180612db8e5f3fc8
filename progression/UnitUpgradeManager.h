#pragma once
// The player's units: which are open, their 0-based levels (shown plus 1), the price of the
// next level in each unit's own resource, the level's health and power bonus and the
// special-ability unlock. Rewards, ranks, the chest and the developer tools open units;
// the battle set-up, the unit windows and the inventory read them. Sets itself up on first use.
#include "core/data/CostRecords.h"
#include "engine/Event.h"

#include <vector>

namespace qel {

class UnitUpgradeManager {
public:
    // The level from which slot 1, the special ability, is unlocked (shown as level 5).
    static constexpr int SpecialAbilityUnlockAtLevel = 4;
    // The bonus at level 0.
    static constexpr int DefaultStat = 0;
    static constexpr int HpByLevel = 4;
    static constexpr int PowerByLevel = 4;

    // (id), after a unit was opened.
    static engine::Event<int>& OnOpenUnit();
    // (id, level), after a unit's level was raised and paid; level is the new saved level.
    static engine::Event<int, int>& OnUnitUpgrade();

    // Opens the unit at level 0; an open unit keeps its level and raises nothing.
    static void OpenUnit(int id);
    static bool IsOpen(int id);
    // The open unit ids in opening order (a copy).
    static std::vector<int> GetAllUnits();
    // 0, with an error log, for a unit that is not open.
    static int GetLevel(int id);
    // The price of the next level: level / 5 + 5 of the unit's own resource.
    static std::vector<Cost> GetCost(int id);
    static bool CanUpgrade(int id);
    // Raises the level and takes the price of the old level; the wallet is not checked
    // (callers ask CanUpgrade first) and never goes below zero.
    static void UpgradeLevel(int id);

    struct MainCharacteristics {
        int hp = 0;     // added to characteristic 1, health
        int power = 0;  // added to characteristic 3, power
        bool operator==(const MainCharacteristics&) const = default;
    };
    static MainCharacteristics GetMainCharacteristicValues(int id);
    static bool IsOpenSpecialAbility(int id);
};

}  // namespace qel
