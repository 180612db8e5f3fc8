/*
 * Rebuilds the bag list from the held items that no unit wears. A rebuild switches the old tiles
 * off, fills tiles for the items that pass the filter, marks the new ones and then sizes the
 * content to fit. The filter set by the last UpdateItems with arguments stays in force for later
 * plain refreshes.
 */
#include "inventory/windows/InventoryEquipmentContent.h"

#include "core/data/EntitiesDataManager.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "inventory/windows/InventoryItem.h"
#include "inventory/windows/TileList.h"

#include <algorithm>

namespace qel {

void InventoryEquipmentContent::Init() { UpdateContentSize(); }

// A filter of None accepts every typed item. An item whose own type is None fails under any filter
// and is listed only when showAllItems skips this check.
bool InventoryEquipmentContent::CorrectEquipmentTypes(EquipmentType type) const {
    return type != EquipmentType::None && (currEquipmentType == EquipmentType::None || type == currEquipmentType);
}

int InventoryEquipmentContent::ActiveCount() const { return TileList::ActiveCount(items); }

void InventoryEquipmentContent::RemoveItems() { InventoryItem::RemoveTiles(items); }

void InventoryEquipmentContent::AddNewItem(int uniqueId) { InventoryItem::AddTile(items, transform(), uniqueId); }

void InventoryEquipmentContent::UpdateInventoryItems() {
    const auto worn = UnitInventoryEquipmentManager::GetAllUnitsEquipedItems();
    std::vector<int> ids;
    for (const auto& [uniqueId, item] : InventoryManager::GetSortedInventoryItems()) {
        if (std::find(worn.begin(), worn.end(), uniqueId) != worn.end()) continue;
        if (!showAllItems &&
            !CorrectEquipmentTypes(EntitiesDataManager::GetComponent<EquipmentTypeComponent>(item.Id).Type))
            continue;
        ids.push_back(uniqueId);
    }
    for (int id : ids) AddNewItem(id);
}

void InventoryEquipmentContent::UpdateNewItems() { InventoryItem::MarkNewTiles(items); }

void InventoryEquipmentContent::UpdateContentSize() {
    auto* rect = engine::RectOf(gameObject());
    const float rowHeight = itemViewPrefab ? itemViewPrefab->rect().height : 0;
    const float width = viewportContent ? viewportContent->rect().width : rect->sizeDelta().x;
    // The row step is the prefab height plus the spacing, so a prefab 120 high gives 125.
    rect->setSizeDelta({width, TileList::GridHeight(ActiveCount(), kColumns, rowHeight + kRowSpacing)});
}

// The order matters: tiles must be off before they can be reused, and the badges and the height
// both depend on which tiles are on at the end.
void InventoryEquipmentContent::UpdateItems() {
    RemoveItems();
    UpdateInventoryItems();
    UpdateNewItems();
    UpdateContentSize();
}

void InventoryEquipmentContent::UpdateItems(EquipmentType equipmentType, bool allItems) {
    currEquipmentType = equipmentType;
    showAllItems = allItems;
    UpdateItems();
}

}  // namespace qel
