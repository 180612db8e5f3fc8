/*
 * Holds one item's unique id and shows or hides its tile. UpdateItem fills the slot and ResetItem
 * frees it, each setting IsFree and UniqueId together. A click counts only on a filled slot.
 */
#include "inventory/windows/MergeSlotItem.h"

#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/MergeManager.h"
#include "inventory/windows/EquipmentBelongsView.h"
#include "inventory/windows/EquipmentItem.h"
#include "ui/showable/ShowableComponent.h"

namespace qel {

void MergeSlotItem::Init() {
    IsFree = true;
    auto* b = button.get();
    if (!b) return;
    b->onClick.Remove(this);
    b->onClick.Add(this, [this] { OnMergeSlotButtonClick(); });
}

void MergeSlotItem::UpdateItem(int uniqueId, RarityType, int, const std::string&) {
    UniqueId = uniqueId;
    if (auto* e = equipmentItem.get()) e->UpdateItem(uniqueId, InventoryManager::GetInventoryItemId(uniqueId));
    if (auto* s = showableItem.get()) s->Show();
    IsFree = false;
    if (auto* v = belongView.get()) v->SetView(uniqueId);
}

void MergeSlotItem::ResetItem() {
    if (auto* s = showableItem.get()) s->Hide(0.0f);
    IsFree = true;
    UniqueId = 0;
}

void MergeSlotItem::OnMergeSlotButtonClick() {
    if (!CanRemoveFromMerge()) return;
    // The service must be told first, while UniqueId still names the item; ResetItem sets it to 0.
    MergeManager::RemoveFromMerge(UniqueId);
    ResetItem();
}

void MergeSlotItem::OnDestroy() {
    if (auto* b = button.get()) b->onClick.Remove(this);
}

}  // namespace qel
