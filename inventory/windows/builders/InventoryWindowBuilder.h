#pragma once
// Layout of the inventory window and the bag tile template.
#include "engine/Object.h"

namespace qel {

class EquipmentItem;
class InventoryWindow;

class InventoryWindowBuilder {
public:
    static constexpr float kTileSize = 190;
    static constexpr float kResourceTileWidth = 240;
    static constexpr float kResourceTileHeight = 120;

    // The bag tile; registering again is harmless.
    static void RegisterTemplates();
    static InventoryWindow* BuildInventoryWindow(engine::Transform* windows);
    // The drawing of one item on `go`, filling it: every window's item tiles share it.
    static EquipmentItem* BuildEquipmentItem(engine::GameObject* go);
};

}  // namespace qel
