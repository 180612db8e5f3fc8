#include "inventory/windows/AlchemistContent.h"

#include "inventory/InventoryEquipmentManager.h"

namespace qel {

void AlchemistContent::UpdateInventoryItems() {
    // No kind of item belongs in this list, so the items outside the single-owner slots get
    // no tile; the slot read still repairs the slots, as every list's read does.
    InventoryEquipmentManager::GetInventoryEquipedItemsDva();
}

}  // namespace qel
