#pragma once
// What the item windows read of one held item when they open on it: its entity, level,
// rarity, type, next level's price, stats, spells and rarity unlocks (from its main entity
// when it names one).
#include "core/data/CombatRecords.h"
#include "core/data/ComponentRecords.h"
#include "core/data/CostRecords.h"
#include "core/data/EntitiesDataManager.h"

#include <map>
#include <vector>

namespace qel {

struct CachedItemData {
    int uniqueId = 0;
    int itemId = 0;
    EntityPtr entity;
    int level = 0;
    RarityType rarity = RarityType::Common;
    EquipmentType equipmentType = EquipmentType::None;
    CostData levelUpCost;
    std::vector<CharacteristicBoostValue> boosts;
    std::vector<int> spells;
    // The entity the unlocks and weapon characteristics come from.
    EntityPtr infoEntity;
    std::map<RarityType, RarityUnlockData> rarityUnlocks;

    static CachedItemData Read(int uniqueId);
};

}  // namespace qel
