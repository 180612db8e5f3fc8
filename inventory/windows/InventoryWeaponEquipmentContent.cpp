/*
 * Fills the list from the sorted inventory, skipping carried items and other equipment types, and
 * passes the remaining ids in that order to the base class's AddNewItem.
 */
#include "inventory/windows/InventoryWeaponEquipmentContent.h"

#include "core/data/EntitiesDataManager.h"
#include "inventory/InventoryEquipmentManager.h"
#include "inventory/InventoryManager.h"

#include <vector>

namespace qel {

void InventoryWeaponEquipmentContent::UpdateInventoryItems() {
    const auto carried = InventoryEquipmentManager::GetInventoryEquipedItems();
    auto isCarried = [&carried](int uniqueId) {
        for (const auto& [type, id] : carried)
            if (id == uniqueId) return true;
        return false;
    };
    std::vector<int> ids;
    for (const auto& [uniqueId, item] : InventoryManager::GetSortedInventoryItems()) {
        // The match is on unique id, so another copy of a carried weapon keeps its own tile.
        if (isCarried(uniqueId)) continue;
        if (!CorrectEquipmentTypes(EntitiesDataManager::GetComponent<EquipmentTypeComponent>(item.Id).Type)) continue;
        ids.push_back(uniqueId);
    }
    // Tiles are added after the walk: a new tile's drawing reads the store.
    for (int id : ids) AddNewItem(id);
}

}  // namespace qel
