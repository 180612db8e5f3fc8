#pragma once
// Layouts of the item info, level-down and stat details windows, and the item windows' row
// templates.
#include "engine/Object.h"

namespace qel {

class InventoryItemInfoWindow;
class ItemLevelDownWindow;
class PersonageCharacteristicsWindow;

class ItemInfoWindowsBuilder {
public:
    static constexpr int kCharacteristicRows = 6;
    static constexpr int kCostViews = 1;
    static constexpr int kRefundRows = 2;
    static constexpr float kRowHeight = 80;
    static constexpr const char* kCostItemTemplate = "ItemCostItem";

    // The stat row and the price view; registering again is harmless.
    static void RegisterTemplates();
    static InventoryItemInfoWindow* BuildInventoryItemInfoWindow(engine::Transform* windows);
    static ItemLevelDownWindow* BuildItemLevelDownWindow(engine::Transform* windows);
    static PersonageCharacteristicsWindow* BuildPersonageCharacteristicsWindow(engine::Transform* windows);
};

}  // namespace qel
