#pragma once
// The gold price of one item level and the blueprint price of a weapon's rarity-up.
// Item windows, merging (refunds) and the weapons window read them.
#include "core/data/ComponentRecords.h"
#include "core/data/CostRecords.h"

namespace qel {

class InventoryLevelUpgradeCost {
public:
    // Raising an item from `level` to `level` + 1: 50 x level + 50 gold.
    static CostData GetItemUpgradeCost(int level);
    // What levels 0 .. level - 1 cost together: the refund of a level down from `level`.
    static CostData GetItemLevelsCost(int level);
    // Sums entry by entry: same positions add up, new positions are appended.
    static void AddByPosition(CostData& into, const CostData& cost);
    // 4, 20, 60, 500 blueprints for Common to Mythic; 999 for anything else.
    static CostData GetWeaponCraftCost(RarityType rarity);
};

}  // namespace qel
