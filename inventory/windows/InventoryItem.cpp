/*
 * Runs one bag tile and the tile handling shared by bag lists. Tiles are pooled: RemoveTiles
 * switches them off but keeps them in the list, and AddTile takes one of those before it makes
 * another. MarkNewTiles goes after the tiles are filled, since it matches them by UniqueId.
 */
#include "inventory/windows/InventoryItem.h"

#include "core/data/EntitiesDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/EquipmentItem.h"
#include "inventory/windows/InventoryItemInfoWindow.h"
#include "inventory/windows/TileList.h"

#include <algorithm>

namespace qel {

void InventoryItem::Init(int uniqueId) {
    if (auto* b = itemButton.get()) {
        b->onClick.Remove(this);
        // The handler reads UniqueId and equipmentType when clicked, so a reused tile needs only
        // UpdateItem and not a new binding.
        b->onClick.Add(this, [this] { OpenInventoryItemInfoWindow(); });
    }
    UpdateItem(uniqueId);
}

void InventoryItem::UpdateItem(int uniqueId) {
    UniqueId = uniqueId;
    const int itemId = InventoryManager::GetInventoryItemId(uniqueId);
    equipmentType = EntitiesDataManager::GetComponent<EquipmentTypeComponent>(itemId).Type;
    if (auto* e = equipmentItem.get()) e->UpdateItem(uniqueId, itemId);
}

void InventoryItem::SetNew(bool on) {
    if (auto* n = newPointerShowable.get()) n->SetActive(on);
}

void InventoryItem::OpenInventoryItemInfoWindow() {
    SoundManager::PlaySound("PressButton", false, false, 1, false, 0.8f);
    // The press sound still plays for a weapon; only the window is skipped.
    if (equipmentType == EquipmentType::Weapon) return;
    InventoryItemInfoWindow::OpenWindowData(UniqueId);
}

void InventoryItem::RemoveTiles(const std::vector<engine::Ref<InventoryItem>>& tiles) {
    for (const auto& ref : tiles) {
        if (auto* tile = ref.get()) {
            // MarkNewTiles only ever turns badges on, so they are cleared here, or a reused tile
            // would carry the last item's badge.
            tile->DeactiveNew();
            tile->gameObject()->SetActive(false);
        }
    }
}

void InventoryItem::MarkNewTiles(const std::vector<engine::Ref<InventoryItem>>& tiles) {
    const auto marks = InventoryManager::GetNewInventoryItems();
    for (const auto& ref : tiles) {
        auto* tile = ref.get();
        // A switched-off tile still holds its former UniqueId, so it must not be matched against
        // the marks.
        if (tile && tile->gameObject()->activeSelf() &&
            std::find(marks.begin(), marks.end(), tile->UniqueId) != marks.end())
            tile->ActiveNew();
    }
}

void InventoryItem::AddTile(std::vector<engine::Ref<InventoryItem>>& tiles, engine::Transform* parent, int uniqueId) {
    if (auto* tile = TileList::FreeTile(tiles)) {
        tile->UpdateItem(uniqueId);
        // Switched on only after the new item is drawn, so the old one is not shown.
        tile->gameObject()->SetActive(true);
        return;
    }
    auto* tile = TileList::NewTile(tiles, kTemplateId, parent);
    if (!tile) return;
    tile->Init(uniqueId);
    tile->gameObject()->SetActive(true);
}

void InventoryItem::OnDestroy() {
    if (auto* b = itemButton.get()) b->onClick.Remove(this);
}

}  // namespace qel
