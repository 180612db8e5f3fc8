/*
 * Fills a pooled grid with a tile for each inventory id it is given and fits its height and
 * scrolling to the number of tiles switched on. The ids are kept, so the UpdateItems without
 * arguments can redraw the same list.
 */
#include "inventory/windows/RewardItemsContent.h"

#include "core/sprites/SpriteManager.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/EquipmentItem.h"
#include "inventory/windows/TileList.h"

namespace qel {

void RewardItemsContent::UpdateItems(const std::vector<int>& inventoryItems) {
    // The argument may be this very member, when the overload without arguments calls in;
    // assigning a vector to itself leaves it unchanged.
    contentInventoryItems = inventoryItems;
    TileList::SwitchAllOff(items);
    for (int id : contentInventoryItems) AddNewItem(id);
    // Has to follow the loop, because the size is taken from the tiles active by then.
    UpdateContentSize();
}

void RewardItemsContent::AddNewItem(int uniqueId) {
    auto* tile = TileList::FreeTile(items);
    if (!tile) tile = TileList::NewTile(items, kTileTemplateId, transform());
    if (!tile) return;
    auto sprite = SpriteManager::GetEntitySprite(InventoryManager::GetInventoryItemId(uniqueId));
    tile->UpdateItem(InventoryManager::GetInventoryItemLevel(uniqueId), sprite ? sprite->name : std::string());
    tile->gameObject()->SetActive(true);
}

int RewardItemsContent::RowCount(int activeTiles) {
    // Rounds up to whole rows: 13 tiles give (13 + 3) / 4 = 4, while 5 tiles still get the minimum
    // of 3.
    return activeTiles < kClampedUpTo ? kMinRows : (activeTiles + kColumns - 1) / kColumns;
}

void RewardItemsContent::UpdateContentSize() {
    const int active = TileList::ActiveCount(items);
    const float rowHeight = itemViewPrefab ? itemViewPrefab->rect().height : 0;
    auto* rect = engine::RectOf(gameObject());
    // The spacing is added to every row, the last one too: 4 rows of height 100 give (100 + 5) * 4
    // = 420.
    rect->setSizeDelta({rect->sizeDelta().x, (rowHeight + kRowSpacing) * static_cast<float>(RowCount(active))});
    if (auto* scroll = scrollRect.get())
        scroll->movementType = active <= kClampedUpTo ? engine::ScrollRect::MovementType::Clamped
                                                      : engine::ScrollRect::MovementType::Elastic;
}

}  // namespace qel
