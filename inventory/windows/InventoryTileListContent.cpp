/*
 * Redraws a tile list in a fixed order: old tiles off, the subclass's items on, new marks, then
 * the size, which comes last because it counts the tiles active at that moment.
 */
#include "inventory/windows/InventoryTileListContent.h"

#include "engine/ui/UI.h"
#include "inventory/windows/InventoryItem.h"
#include "inventory/windows/TileList.h"

namespace qel {

void InventoryTileListContent::Init() {
    items.clear();
    CreateItems();
    UpdateContentSize();
}

void InventoryTileListContent::RemoveItems() { InventoryItem::RemoveTiles(items); }

void InventoryTileListContent::AddNewItem(int uniqueId) { InventoryItem::AddTile(items, transform(), uniqueId); }

void InventoryTileListContent::UpdateNewItems() { InventoryItem::MarkNewTiles(items); }

void InventoryTileListContent::UpdateContentSize() {
    // Without a prefab the row height is 0, so a row counts only its spacing of 5.
    const float rowHeight = itemViewPrefab ? itemViewPrefab->rect().height : 0;
    if (auto* viewport = viewportContent.get())
        viewport->setSizeDelta({viewport->sizeDelta().x,
                                TileList::GridHeight(TileList::ActiveCount(items), kColumns, rowHeight + kRowSpacing)});
    engine::RectOf(gameObject())->setSizeDelta({0, 0});
}

void InventoryTileListContent::UpdateItems() {
    RemoveItems();
    UpdateInventoryItems();
    UpdateNewItems();
    UpdateContentSize();
}

}  // namespace qel
