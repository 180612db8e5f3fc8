#pragma once
// A list over the single-owner slots that shows no tiles: it walks the items outside those
// slots and adds none, so it always stays empty.
#include "core/data/ComponentRecords.h"
#include "inventory/windows/InventoryTileListContent.h"

namespace qel {

class AlchemistContent : public InventoryTileListContent {
public:
    void UpdateInventoryItems() override;
    static bool CorrectEquipmentTypes(EquipmentType) { return false; }
};

}  // namespace qel
