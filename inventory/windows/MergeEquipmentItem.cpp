/*
 * Holds one inventory item for the merge list and sends a tap on it to MergeManager. UpdateItem
 * fills and shows the tile, and ResetItem frees it for another item. The lock images are a
 * separate state that neither of them touches.
 */
#include "inventory/windows/MergeEquipmentItem.h"

#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/MergeManager.h"
#include "inventory/windows/EquipmentBelongsView.h"
#include "inventory/windows/EquipmentItem.h"

namespace qel {

void MergeEquipmentItem::Init() {
    auto* b = button.get();
    if (!b) return;
    // Removing first keeps a repeated Init from sending one tap twice.
    b->onClick.Remove(this);
    b->onClick.Add(this, [this] { OnMergeEquipmentButtonClick(); });
}

void MergeEquipmentItem::UpdateItem(int uniqueId) {
    UniqueId = uniqueId;
    if (auto* e = equipmentItem.get()) e->UpdateItem(uniqueId, InventoryManager::GetInventoryItemId(uniqueId));
    ActiveItem(true);
    if (auto* v = belongView.get()) v->SetView(uniqueId);
}

void MergeEquipmentItem::ActiveItem(bool active) {
    // The flag and the object change together here; the list later hides a chosen tile through its
    // object alone, which leaves the flag set.
    IsActive = active;
    gameObject()->SetActive(active);
}

void MergeEquipmentItem::ResetItem() {
    UniqueId = 0;
    ActiveItem(false);
}

void MergeEquipmentItem::LockImage() {
    if (auto* i = lockImage.get()) i->setEnabled(true);
    if (auto* i = lockBackImage.get()) i->setEnabled(true);
}

void MergeEquipmentItem::UnlockImage() {
    if (auto* i = lockImage.get()) i->setEnabled(false);
    if (auto* i = lockBackImage.get()) i->setEnabled(false);
}

// The lock state is read from lockImage itself, so a tile without that image counts as unlocked.
bool MergeEquipmentItem::IsLocked() const {
    auto* i = lockImage.get();
    return i && i->enabled();
}

void MergeEquipmentItem::OnMergeEquipmentButtonClick() {
    if (CanAddToMerge()) MergeManager::AddToMerge(UniqueId);
}

void MergeEquipmentItem::OnDestroy() {
    if (auto* b = button.get()) b->onClick.Remove(this);
}

}  // namespace qel
