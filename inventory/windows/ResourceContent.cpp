/*
 * Keeps a pooled grid of tiles for the stocked resources and shows a tapped tile's description in
 * a tip. Init builds the first tiles and sizes the viewport; UpdateItems switches the pool off and
 * refills it, making tiles only when the pool runs out. Both take their ids from ListedIds, so a
 * resource whose count falls to 0 is gone after the next refresh.
 */
#include "inventory/windows/ResourceContent.h"

#include "core/data/EntitiesDataManager.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/wallet/Stock.h"
#include "engine/Find.h"
#include "engine/ui/UI.h"
#include "inventory/windows/ResourceItem.h"
#include "inventory/windows/TileList.h"
#include "ui/dialogs/WindowTip.h"

namespace qel {

void ResourceContent::Init() {
    items.clear();
    CreateItems();
    UpdateContentSize();
}

bool ResourceContent::IsResourceHasOnStock(int itemId) { return Stock::GetCount(itemId) > 0; }

bool ResourceContent::IsListed(int itemId) {
    return EntitiesDataManager::HasComponent<StockInventoryComponent>(itemId) && IsResourceHasOnStock(itemId);
}

std::vector<int> ResourceContent::ListedIds() {
    std::vector<int> ids;
    // A null list from the store is treated like an empty one.
    if (const auto* all = EntitiesDataManager::GetEntitiesByTypeIds(EntityType::Resource))
        for (int id : *all)
            if (IsListed(id)) ids.push_back(id);
    return ids;
}

void ResourceContent::CreateItems() {
    // Only the id and the tap handler are set here; icon and count are written by AddNewItem, when
    // UpdateItems runs.
    for (int id : ListedIds())
        if (auto* tile = TileList::NewTile(items, ResourceItem::kTemplateId, transform()))
            tile->Init(id, [this](ResourceItem* t) { ShowWindowTio(t); });
}

void ResourceContent::RemoveItems() { TileList::SwitchAllOff(items); }

void ResourceContent::AddNewItem(int itemId) {
    // A reused tile needs no new handler: the handler passes the tile itself, and ShowWindowTio
    // asks it for its current ItemId.
    auto* tile = TileList::FreeTile(items);
    if (!tile) {
        tile = TileList::NewTile(items, ResourceItem::kTemplateId, transform());
        if (!tile) return;
        tile->Init(itemId, [this](ResourceItem* t) { ShowWindowTio(t); });
    }
    tile->UpdateItem(itemId, Stock::GetCount(itemId), SpriteManager::GetEntitySprite(itemId));
    tile->gameObject()->SetActive(true);
}

void ResourceContent::UpdateItems() {
    // Frees the whole pool first; otherwise the ids would be added beside the tiles already on.
    RemoveItems();
    for (int id : ListedIds()) AddNewItem(id);
}

void ResourceContent::UpdateContentSize() {
    // Every tile counts, switched on or not.
    const float rowHeight = itemViewPrefab ? itemViewPrefab->rect().height : 0;
    // For example, 9 tiles in four columns take (9 + 3) / 4 = 3 rows, so a prefab 100 high gives a
    // height of 300; the width is kept.
    if (auto* viewport = viewportContent.get())
        viewport->setSizeDelta(
            {viewport->sizeDelta().x, TileList::GridHeight(static_cast<int>(items.size()), kColumns, rowHeight)});
    engine::RectOf(gameObject())->setSizeDelta({0, 0});
}

void ResourceContent::ShowWindowTio(ResourceItem* tile) {
    // The scene's shared bubble, when the layout set none.
    if (!windowTip) windowTip = engine::Find::ObjectOfType<WindowTip>(true);
    auto* tip = windowTip.get();
    if (!tile || !tip) return;
    tip->ShowTip(LocalesManager::LocaleDescriptionEntity(tile->ItemId()).value_or(""), tile->transform()->position(),
                 kTipSeconds);
}

}  // namespace qel
