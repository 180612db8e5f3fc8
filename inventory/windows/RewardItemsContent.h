#pragma once
// The reward list's grid: one item tile per new item, four to a row, at least three rows;
// it scrolls elastically only once it holds more than twelve.
#include "engine/Object.h"
#include "ui/windows/WindowContent.h"

#include <vector>

namespace engine {
class ScrollRect;
}

namespace qel {

class EquipmentItem;

class RewardItemsContent : public WindowContent {
public:
    static constexpr const char* kTileTemplateId = "RewardItemTile";
    static constexpr int kColumns = 4;
    static constexpr int kMinRows = 3;
    static constexpr int kClampedUpTo = 12;
    static constexpr float kRowSpacing = 5;

    std::vector<engine::Ref<EquipmentItem>> items;
    std::vector<int> contentInventoryItems;
    engine::Ref<engine::ScrollRect> scrollRect;

    void Init() override {}
    void CreateItems() override {}
    void UpdateContentSize() override;
    void UpdateItems() override { UpdateItems(contentInventoryItems); }
    void UpdateItems(const std::vector<int>& inventoryItems);
    void AddNewItem(int uniqueId);
    static int RowCount(int activeTiles);
};

}  // namespace qel
