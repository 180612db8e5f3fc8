/*
 * Gathers a held item's data in one pass, in an order that matters: the unique id gives the item
 * id, that gives the entity, and the entity gives the components.
 */
#include "inventory/windows/CachedItemData.h"

#include "inventory/InventoryLevelUpgradeCost.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/EquipmentInfoSource.h"

namespace qel {

CachedItemData CachedItemData::Read(int uniqueId) {
    CachedItemData d;
    d.uniqueId = uniqueId;
    d.itemId = InventoryManager::GetInventoryItemId(uniqueId);
    d.entity = EntitiesDataManager::GetEntityIgnoreMissing(d.itemId);
    d.level = InventoryManager::GetInventoryItemLevel(uniqueId);
    d.rarity = EntityDataExtension::GetComponent<RarityTypeComponent>(d.entity.get()).RarityType;
    d.equipmentType = EntityDataExtension::GetComponent<EquipmentTypeComponent>(d.entity.get()).Type;
    d.levelUpCost = InventoryLevelUpgradeCost::GetItemUpgradeCost(d.level);
    // An entity without a boost list leaves boosts at their default.
    if (auto list = EntityDataExtension::GetComponent<CharacteristicBoostList>(d.entity.get())) d.boosts = list->Boosts;
    d.spells = EntityDataExtension::GetComponent<SpellsList>(d.entity.get()).Spells;
    // A second entity, looked up by the same item id, supplies the rarity unlocks.
    d.infoEntity = EquipmentInfoSource::Entity(d.itemId);
    d.rarityUnlocks = EntityDataExtension::GetComponent<EquipmentInfoDataComponent>(d.infoEntity.get()).RarityUnlocks;
    return d;
}

}  // namespace qel
