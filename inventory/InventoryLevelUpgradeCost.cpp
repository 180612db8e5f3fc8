/*
 * Builds the prices of item levels and weapon crafting as CostData with a single entry each, and
 * totals several levels by summing the one-level prices.
 */
#include "inventory/InventoryLevelUpgradeCost.h"

#include "core/wallet/StaticIds.h"

namespace qel {

CostData InventoryLevelUpgradeCost::GetItemUpgradeCost(int level) {
    CostData cost;
    cost.Cost.emplace_back(StaticIds::Gold, 50 * level + 50);
    return cost;
}

CostData InventoryLevelUpgradeCost::GetItemLevelsCost(int level) {
    CostData sum;
    // Level 3 adds 50, 100 and 150 for 300 gold; level 0 or below gives an empty cost.
    for (int k = 0; k < level; ++k) AddByPosition(sum, GetItemUpgradeCost(k));
    return sum;
}

void InventoryLevelUpgradeCost::AddByPosition(CostData& into, const CostData& cost) {
    for (std::size_t i = 0; i < cost.Cost.size(); ++i) {
        // Entries are matched by index and only the counts are added, so both costs must list
        // their resources in the same order.
        if (i < into.Cost.size())
            into.Cost[i].Count += cost.Cost[i].Count;
        else
            into.Cost.push_back(cost.Cost[i]);
    }
}

CostData InventoryLevelUpgradeCost::GetWeaponCraftCost(RarityType rarity) {
    int count = 999;  // Legendary, Epic and values outside the table
    switch (rarity) {
        case RarityType::Common: count = 4; break;
        case RarityType::Uncommon: count = 20; break;
        case RarityType::Rare: count = 60; break;
        case RarityType::Mythic: count = 500; break;
        default: break;
    }
    CostData cost;
    cost.Cost.emplace_back(StaticIds::WeaponBlueprint, count);
    return cost;
}

}  // namespace qel
