#pragma once
// Layout of the inventory window and the bag tile template.
#include "engine/Object.h"

namespace qel {

class InventoryWindow;

class InventoryWindowBuilder {
public:
    static constexpr float kTileSize = 190;

    // The bag tile; registering again is harmless.
    static void RegisterTemplates();
    static InventoryWindow* BuildInventoryWindow(engine::Transform* windows);
};

}  // namespace qel
