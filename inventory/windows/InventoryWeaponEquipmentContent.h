#pragma once
// The weapon list: a tile for every held weapon the player does not carry in the
// single-owner Weapon slot. Its host refreshes it; it listens to nothing.
#include "core/data/ComponentRecords.h"
#include "inventory/windows/InventoryTileListContent.h"

namespace qel {

class InventoryWeaponEquipmentContent : public InventoryTileListContent {
public:
    void UpdateInventoryItems() override;
    static bool CorrectEquipmentTypes(EquipmentType type) { return type == EquipmentType::Weapon; }
};

}  // namespace qel
