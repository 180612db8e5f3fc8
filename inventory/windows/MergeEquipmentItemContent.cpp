/*
 * Builds the merge list from the sorted inventory and keeps its tiles in step with the choices
 * made in MergeManager. Init subscribes to four merge events and Cleanup drops them. Adding an
 * item locks unsuitable tiles and hides the chosen one, removing it shows that tile again, and a
 * reset clears all locks. A finished merge rebuilds the list, since the held items have changed.
 * Tiles are reused between rebuilds, so their state has to be reset each time.
 */
#include "inventory/windows/MergeEquipmentItemContent.h"

#include "core/data/EntitiesDataManager.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/MergeManager.h"
#include "inventory/windows/MergeEquipmentItem.h"
#include "inventory/windows/TileList.h"

namespace qel {

void MergeEquipmentItemContent::Init() {
    items.clear();
    MergeManager::OnAddToMerge().Remove(this);
    MergeManager::OnAddToMerge().Add(this, [this](int id, int index) { OnAddToMerge(id, index); });
    MergeManager::OnRemoveFromMerge().Remove(this);
    MergeManager::OnRemoveFromMerge().Add(this, [this](int id, int index) { OnRemoveFromMerge(id, index); });
    MergeManager::OnMergedUpdate().Remove(this);
    MergeManager::OnMergedUpdate().Add(this, [this] { OnMergedUpdate(); });
    MergeManager::OnResetMerge().Remove(this);
    MergeManager::OnResetMerge().Add(this, [this] { OnResetMerge(); });
    CreateItems();
    UpdateContentSize();
}

void MergeEquipmentItemContent::Cleanup() {
    MergeManager::OnAddToMerge().Remove(this);
    MergeManager::OnRemoveFromMerge().Remove(this);
    MergeManager::OnMergedUpdate().Remove(this);
    MergeManager::OnResetMerge().Remove(this);
}

void MergeEquipmentItemContent::CreateItems() {
    std::vector<int> ids;
    // The ids are copied first so that tiles are not created while the inventory is being walked.
    for (const auto& [uniqueId, item] : InventoryManager::GetSortedInventoryItems()) ids.push_back(uniqueId);
    for (int id : ids) AddNewItem(id);
}

bool MergeEquipmentItemContent::CorrectEquipmentTypes(EquipmentType type) const {
    // None stands for no filter, so every equipment type passes.
    return currEquipmentType == EquipmentType::None || currEquipmentType == type;
}

bool MergeEquipmentItemContent::CanAddNewItem(int itemId) const {
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(itemId);
    // Items without an equipment type are turned away first, because the checks below read that
    // component.
    if (!EntitiesDataManager::HasComponent<EquipmentTypeComponent>(entity)) return false;
    if (!CorrectEquipmentTypes(EntitiesDataManager::GetComponent<EquipmentTypeComponent>(entity).Type)) return false;
    // A Common item passes even without merge data; any other rarity needs a MergeDataComponent.
    return EntitiesDataManager::GetComponent<RarityTypeComponent>(entity).RarityType == RarityType::Common ||
           EntitiesDataManager::HasComponent<MergeDataComponent>(entity);
}

void MergeEquipmentItemContent::AddNewItem(int uniqueId) {
    if (!CanAddNewItem(InventoryManager::GetInventoryItemId(uniqueId))) return;
    // A tile freed by ResetItem is taken before a new one is made, and only a new tile needs Init
    // to connect its button.
    auto* tile = TileList::FreeTile(items);
    if (!tile) {
        tile = TileList::NewTile(items, MergeEquipmentItem::kTemplateId, transform());
        if (!tile) return;
        tile->Init();
    }
    tile->UpdateItem(uniqueId);
}

void MergeEquipmentItemContent::UpdateItems() {
    for (auto& ref : items)
        if (auto* tile = ref.get()) tile->ResetItem();
    std::vector<int> ids;
    for (const auto& [uniqueId, item] : InventoryManager::GetSortedInventoryItems()) ids.push_back(uniqueId);
    for (int id : ids) AddNewItem(id);
    UpdateContentSize();
    // ResetItem leaves the lock images as they were, so without this a reused tile could show the
    // lock of its former item.
    OnResetMerge();
}

void MergeEquipmentItemContent::UpdateItems(EquipmentType equipmentType, bool) {
    // The filter is stored, so the rebuild after a merge keeps the same tab's items.
    currEquipmentType = equipmentType;
    UpdateItems();
}

void MergeEquipmentItemContent::UpdateContentSize() {
    auto* rect = engine::RectOf(gameObject());
    const float rowHeight = itemViewPrefab ? itemViewPrefab->rect().height : 0;
    rect->setSizeDelta(
        {rect->sizeDelta().x, TileList::GridHeight(TileList::ActiveCount(items), kColumns, rowHeight + kRowSpacing)});
}

// With five tiles of the item, the first three in list order are left alone and the other two are
// locked with all other active tiles. Nothing is unlocked here, so an earlier lock on a kept tile
// stays.
void MergeEquipmentItemContent::GlowCurrentItemId(int itemId) {
    int kept = 0;
    for (auto& ref : items) {
        auto* tile = ref.get();
        if (!tile || !tile->IsActive) continue;
        if (InventoryManager::GetInventoryItemId(tile->UniqueId) == itemId && kept < kGlowCount) {
            ++kept;
            continue;
        }
        tile->LockImage();
    }
}

void MergeEquipmentItemContent::OnAddToMerge(int uniqueId, int) {
    auto chosen = EntitiesDataManager::GetEntityIgnoreMissing(InventoryManager::GetInventoryItemId(uniqueId));
    const auto rarity = EntitiesDataManager::GetComponent<RarityTypeComponent>(chosen).RarityType;
    const auto type = EntitiesDataManager::GetComponent<EquipmentTypeComponent>(chosen).Type;
    for (auto& ref : items) {
        auto* tile = ref.get();
        if (!tile || !tile->IsActive) continue;
        auto entity = EntitiesDataManager::GetEntityIgnoreMissing(InventoryManager::GetInventoryItemId(tile->UniqueId));
        // Rarity and type must both match, not the item id: after a Common Weapon is chosen, a
        // Common item of another type is locked. A MergeUniqueItemComponent locks a tile even when
        // both match.
        if (EntitiesDataManager::HasComponent<MergeUniqueItemComponent>(entity) ||
            EntitiesDataManager::GetComponent<RarityTypeComponent>(entity).RarityType != rarity ||
            EntitiesDataManager::GetComponent<EquipmentTypeComponent>(entity).Type != type)
            tile->LockImage();
        // Only the object is switched off. IsActive stays true, which is how OnRemoveFromMerge and
        // OnResetMerge find the tile again, and keeps it from being taken as free.
        if (tile->UniqueId == uniqueId) tile->gameObject()->SetActive(false);
    }
}

// Locks stay as they are, because other chosen items may still need them; only OnResetMerge lifts
// them.
void MergeEquipmentItemContent::OnRemoveFromMerge(int uniqueId, int) {
    for (auto& ref : items)
        if (auto* tile = ref.get(); tile && tile->IsActive && tile->UniqueId == uniqueId)
            tile->gameObject()->SetActive(true);
}

void MergeEquipmentItemContent::OnResetMerge() {
    for (auto& ref : items) {
        auto* tile = ref.get();
        if (!tile) continue;
        tile->UnlockImage();
        // Freed tiles lose their locks as well but stay hidden, since they hold no item.
        if (tile->IsActive) tile->gameObject()->SetActive(true);
    }
}

void MergeEquipmentItemContent::OnMergedUpdate() { UpdateItems(); }

}  // namespace qel
