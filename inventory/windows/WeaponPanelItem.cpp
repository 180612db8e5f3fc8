/*
 * Remembers which held weapon and which index this entry stands for, and hands both to the panel's
 * callback on a tap. The two selection marks are switched together, but the image alone answers
 * whether the entry is selected.
 */
#include "inventory/windows/WeaponPanelItem.h"

#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/EquipmentItem.h"

namespace qel {

void WeaponPanelItem::Init(int index, std::function<void(int, int)> onSelect) {
    id = index;
    onSelectWeaponItemAction = std::move(onSelect);
    auto* b = button.get();
    if (!b) return;
    // Dropping the earlier listener keeps a repeated Init from reporting one tap twice. The ids
    // are read at tap time, so UpdateItem needs no rebinding.
    b->onClick.Remove(this);
    b->onClick.Add(this, [this] {
        if (onSelectWeaponItemAction) onSelectWeaponItemAction(currUniqueId, id);
    });
}

void WeaponPanelItem::UpdateItem(int uniqueId) {
    currUniqueId = uniqueId;
    if (auto* e = equipmentItem.get()) e->UpdateItem(uniqueId, InventoryManager::GetInventoryItemId(uniqueId));
}

void WeaponPanelItem::SelectItem() {
    if (auto* t = selectedText.get()) t->setEnabled(true);
    if (auto* i = selectedImage.get()) i->setEnabled(true);
}

void WeaponPanelItem::UnselectItem() {
    if (auto* t = selectedText.get()) t->setEnabled(false);
    if (auto* i = selectedImage.get()) i->setEnabled(false);
}

bool WeaponPanelItem::IsSelected() const {
    auto* i = selectedImage.get();
    return i && i->enabled();
}

void WeaponPanelItem::OnDestroy() {
    if (auto* b = button.get()) b->onClick.Remove(this);
}

}  // namespace qel
