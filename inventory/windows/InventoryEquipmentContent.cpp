#include "inventory/windows/InventoryEquipmentContent.h"

#include "core/data/EntitiesDataManager.h"
#include "engine/Templates.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "inventory/windows/InventoryItem.h"

#include <algorithm>
#include <cmath>

namespace qel {

void InventoryEquipmentContent::Init() { UpdateContentSize(); }

bool InventoryEquipmentContent::CorrectEquipmentTypes(EquipmentType type) const {
    return type != EquipmentType::None && (currEquipmentType == EquipmentType::None || type == currEquipmentType);
}

int InventoryEquipmentContent::ActiveCount() const {
    int n = 0;
    for (const auto& ref : items)
        if (auto* tile = ref.get(); tile && tile->gameObject()->activeSelf()) ++n;
    return n;
}

void InventoryEquipmentContent::RemoveItems() {
    for (auto& ref : items) {
        if (auto* tile = ref.get()) {
            tile->DeactiveNew();
            tile->gameObject()->SetActive(false);
        }
    }
}

void InventoryEquipmentContent::AddNewItem(int uniqueId) {
    for (auto& ref : items) {
        auto* tile = ref.get();
        if (tile && !tile->gameObject()->activeSelf()) {
            tile->UpdateItem(uniqueId);
            tile->gameObject()->SetActive(true);
            return;
        }
    }
    auto* go = engine::Templates::Instantiate(InventoryItem::kTemplateId, transform());
    auto* tile = go ? go->GetComponent<InventoryItem>() : nullptr;
    if (!tile) return;
    items.emplace_back(tile);
    tile->Init(uniqueId);
    go->SetActive(true);
}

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

void InventoryEquipmentContent::UpdateNewItems() {
    const auto marks = InventoryManager::GetNewInventoryItems();
    for (auto& ref : items) {
        auto* tile = ref.get();
        if (tile && tile->gameObject()->activeSelf() &&
            std::find(marks.begin(), marks.end(), tile->UniqueId) != marks.end())
            tile->ActiveNew();
    }
}

void InventoryEquipmentContent::UpdateContentSize() {
    auto* rect = engine::RectOf(gameObject());
    const float rowHeight = itemViewPrefab ? itemViewPrefab->rect().height : 0;
    const int rows = (ActiveCount() + kColumns - 1) / kColumns;
    const float width = viewportContent ? viewportContent->rect().width : rect->sizeDelta().x;
    rect->setSizeDelta({width, rows * (rowHeight + kRowSpacing)});
}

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
