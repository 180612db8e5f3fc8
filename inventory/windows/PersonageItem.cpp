/*
 * Shows one worn item and opens its details on a click. UpdateItem stores the unique id and
 * redraws the tile, and the click uses that id to open the weapon window or the general one,
 * chosen by equipmentType. The dequip event sets the stored id back to 0, after which a click only
 * makes its sound. Init has to run before clicks or dequip events are heard.
 */
#include "inventory/windows/PersonageItem.h"

#include "core/data/EntitiesDataManager.h"
#include "core/sound/SoundManager.h"
#include "core/wallet/Stock.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryLevelUpgradeCost.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/EquipmentItem.h"
#include "inventory/windows/InventoryItemInfoWindow.h"
#include "inventory/windows/WeaponItemInfoWindow.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void PersonageItem::Init() {
    if (auto* b = itemButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OpenInventoryItemInfoWindow(); });
    }
    UnitInventoryEquipmentManager::OnDequipedItem().Remove(this);
    UnitInventoryEquipmentManager::OnDequipedItem().Add(
        this, [this](int unitId, int uniqueId, int itemId) { OnDequipedItem(unitId, uniqueId, itemId); });
}

void PersonageItem::UpdateItem(int uniqueId) {
    UniqueId = uniqueId;
    const auto* item = InventoryManager::GetInventoryItem(uniqueId);
    // A unique id the inventory does not know falls back to item id 0 and level 0, and the rest of
    // the update runs with those.
    const int itemId = item ? item->Id : 0;
    const int level = item ? item->Level : 0;
    if (auto* e = equipmentItem.get()) e->UpdateItem(uniqueId, itemId);
    const auto rarity = EntitiesDataManager::GetComponent<RarityTypeComponent>(itemId).RarityType;
    // The mark needs both a level below the rarity's maximum and enough stock for the cost at this
    // level. If the maximum were 10, an item at 9 could show it and one at 10 could not; at the
    // maximum the cost is not even looked up.
    const bool canLevel = level < InventoryItemInfoWindow::MaxLevelOf(rarity) &&
                          Stock::IsEnough(InventoryLevelUpgradeCost::GetItemUpgradeCost(level));
    if (auto* m = canLevelUpImage.get()) m->SetActive(canLevel);
    if (auto* s = showable.get()) s->Show();
}

void PersonageItem::ResetItem() {
    if (auto* s = showable.get()) s->Hide(0.0f);
    if (auto* m = canLevelUpImage.get()) m->SetActive(false);
}

void PersonageItem::SetNew(bool on) {
    if (auto* n = newItemShowable.get()) n->SetActive(on);
}

void PersonageItem::OnDequipedItem(int, int uniqueId, int) {
    // The unique id alone decides, so a tile holding another item keeps its own id whichever unit
    // the event is about.
    if (uniqueId == UniqueId) UniqueId = 0;
}

void PersonageItem::OpenInventoryItemInfoWindow() {
    SoundManager::PlaySound("PressButton", false, false, 1, false, 0.8f);
    // The test comes after the sound, so a tile with no id still answers the press audibly.
    if (UniqueId == 0) return;
    if (equipmentType == EquipmentType::Weapon)
        WeaponItemInfoWindow::OpenWindowData(UniqueId, false);
    else
        InventoryItemInfoWindow::OpenWindowData(UniqueId);
}

void PersonageItem::OnDestroy() {
    if (auto* b = itemButton.get()) b->onClick.Remove(this);
    UnitInventoryEquipmentManager::OnDequipedItem().Remove(this);
}

}  // namespace qel
