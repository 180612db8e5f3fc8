/*
 * Shows what taking an item back to level 0 returns, and carries it out on the button.
 * OpenWindowData puts the item's ids and the refund into the window before it opens, because
 * OpenWindow draws from those fields at once. The refund is decided by the caller and is passed on
 * to InventoryManager unchanged. Closing zeroes the ids, so each opening has to go through
 * OpenWindowData.
 */
#include "inventory/windows/ItemLevelDownWindow.h"

#include "core/sprites/SpriteManager.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/ItemTileText.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void ItemLevelDownWindow::OpenWindowData(int uniqueId, const CostData& costData) {
    auto* window = WindowManager::GetWindow<ItemLevelDownWindow>(WindowType::ItemLevelDownWindow);
    if (!window) return;
    window->currUniqueId_ = uniqueId;
    window->refundCostData_ = costData;
    const auto* item = InventoryManager::GetInventoryItem(uniqueId);
    // An unknown unique id leaves item id 0, while the window still opens.
    window->currItemId_ = item ? item->Id : 0;
    WindowManager::OpenWindow(WindowType::ItemLevelDownWindow);
}

void ItemLevelDownWindow::Initialization(qel::WindowType windowType) {
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* root = refuandItemsRoot.get())
        for (auto* c : root->GetComponentsInChildren<CostItem>(true)) refuandItems.emplace_back(c);
    if (auto* b = levelDownButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnLevelDownButtonClick(); });
    }
}

void ItemLevelDownWindow::OpenWindow() {
    UpdateWindow();
    Show();
}

void ItemLevelDownWindow::CloseWindow() {
    Hide();
    Cleanup();
}

// Only the ids are cleared; the refund stays until the next OpenWindowData, and the zero unique id
// keeps the button from using it.
void ItemLevelDownWindow::Cleanup() {
    currUniqueId_ = 0;
    currItemId_ = 0;
}

void ItemLevelDownWindow::UpdateWindow() {
    auto sprite = SpriteManager::GetEntitySprite(currItemId_);
    const std::string spriteName = sprite ? sprite->name : std::string();
    if (auto* i = equipmentItemIcon.get()) i->sprite = spriteName;
    if (auto* i = refaundEquipmentItemIcon.get()) i->sprite = spriteName;
    // Stored level 4 reads "Lv.5" here, while the tile for the result reads "Lv.1", the text of
    // level 0.
    if (auto* t = equipmentItemLevelText.get())
        t->text = ItemTileText::LevelText(InventoryManager::GetInventoryItemLevel(currUniqueId_));
    if (auto* t = refaundEquipmentItemLevelText.get()) t->text = ItemTileText::LevelText(0);

    const auto& costs = refundCostData_.Cost;
    // With three rows and two costs, rows 0 and 1 are filled and row 2 is switched off. Costs
    // beyond the last row are only logged, but they remain part of the refund handed over on the
    // click.
    for (std::size_t i = 0; i < refuandItems.size(); ++i) {
        auto* row = refuandItems[i].get();
        if (!row) continue;
        row->gameObject()->SetActive(i < costs.size());
        if (i < costs.size()) row->UpdateItem(costs[i].ResourceType, costs[i].Count);
    }
    for (std::size_t i = refuandItems.size(); i < costs.size(); ++i)
        engine::Log::Warning("ItemLevelDownWindow.UpdateWindow => no row for refund {}: {} x {}", i,
                             costs[i].ResourceType, costs[i].Count);
}

void ItemLevelDownWindow::OnLevelDownButtonClick() {
    if (currUniqueId_ == 0) return;
    // Has to come before the close, because Cleanup zeroes the id this call needs.
    InventoryManager::LevelDownItem(currUniqueId_, refundCostData_);
    WindowManager::CloseWindow(this);
}

}  // namespace qel
