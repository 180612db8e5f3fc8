/*
 * Shows on an item tile the small icon of the unit wearing the item. SetView asks FindOwner for
 * the unit, switches the badge on or off by the answer, and sets the icon only when there is an
 * owner.
 */
#include "inventory/windows/EquipmentBelongsView.h"

#include "core/sprites/SpriteManager.h"
#include "engine/ui/UI.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "progression/UnitUpgradeManager.h"

namespace qel {

int EquipmentBelongsView::FindOwner(int uniqueEquipmentId) {
    int owner = 0;
    for (int unitId : UnitUpgradeManager::GetAllUnits()) {
        // The scan does not stop at a match, so if units 3 and 7 both hold the item and 7 is
        // listed later, 7 is returned.
        for (const auto& [slot, uniqueId] : UnitInventoryEquipmentManager::GetInventoryEquipedItemsThree(unitId))
            if (uniqueId == uniqueEquipmentId) owner = unitId;
    }
    return owner;
}

void EquipmentBelongsView::SetView(int uniqueEquipmentId) {
    // Id 0 means no item and skips the scan, so the badge goes off.
    const int owner = uniqueEquipmentId ? FindOwner(uniqueEquipmentId) : 0;
    if (auto* b = badge.get()) b->SetActive(owner != 0);
    if (owner == 0) return;
    if (auto* i = iconImage.get()) {
        auto sprite = SpriteManager::GetEntitySpriteSmall(owner);
        i->sprite = sprite ? sprite->name : std::string();
    }
}

}  // namespace qel
