#pragma once
// The bag list: a tile for every held item no unit wears, five to a row, filtered by type.
#include "engine/Object.h"
#include "inventory/windows/IInventoryTab.h"
#include "ui/windows/WindowContent.h"

#include <vector>

namespace qel {

class InventoryItem;

class InventoryEquipmentContent : public WindowContent, public IInventoryTab {
public:
    static constexpr int kColumns = 5;
    static constexpr float kRowSpacing = 5;

    std::vector<engine::Ref<InventoryItem>> items;
    engine::Ref<engine::RectTransform> viewportContent;
    EquipmentType currEquipmentType = EquipmentType::None;
    bool showAllItems = false;

    void Init() override;
    void CreateItems() override {}
    void UpdateContentSize() override;
    void UpdateItems() override;
    void UpdateItems(EquipmentType equipmentType, bool allItems) override;

    void AddNewItem(int uniqueId);
    void RemoveItems();
    void UpdateInventoryItems();
    void UpdateNewItems();
    bool CorrectEquipmentTypes(EquipmentType type) const;
    int ActiveCount() const;
};

}  // namespace qel
