#pragma once
// The item level-down dialog: the item now and at level 0, the refund, and the button that
// takes the item back to level 0 for it.
#include "core/data/CostRecords.h"
#include "engine/Object.h"
#include "ui/windows/WindowBase.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class CostItem;

class ItemLevelDownWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::ItemLevelDownWindow; }

    static void OpenWindowData(int uniqueId, const CostData& costData);

    // Set in the scene: the two tiles (now, after) and the button.
    engine::Ref<engine::Image> equipmentItemIcon;
    engine::Ref<engine::Text> equipmentItemLevelText;
    engine::Ref<engine::Image> refaundEquipmentItemIcon;
    engine::Ref<engine::Text> refaundEquipmentItemLevelText;
    engine::Ref<engine::Button> levelDownButton;
    engine::Ref<engine::GameObject> refuandItemsRoot;
    // Collected at initialisation.
    std::vector<engine::Ref<CostItem>> refuandItems;

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    void Cleanup() override;
    void OnLevelDownButtonClick();

    int currUniqueId() const { return currUniqueId_; }
    int currItemId() const { return currItemId_; }
    const CostData& refundCostData() const { return refundCostData_; }

private:
    void UpdateWindow();

    int currUniqueId_ = 0;
    int currItemId_ = 0;
    CostData refundCostData_;
};

}  // namespace qel
