#include "inventory/windows/InventoryItem.h"

#include "core/data/EntitiesDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/EquipmentItem.h"
#include "inventory/windows/InventoryItemInfoWindow.h"

namespace qel {

void InventoryItem::Init(int uniqueId) {
    if (auto* b = itemButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OpenInventoryItemInfoWindow(); });
    }
    UpdateItem(uniqueId);
}

void InventoryItem::UpdateItem(int uniqueId) {
    UniqueId = uniqueId;
    const int itemId = InventoryManager::GetInventoryItemId(uniqueId);
    equipmentType = EntitiesDataManager::GetComponent<EquipmentTypeComponent>(itemId).Type;
    if (auto* e = equipmentItem.get()) e->UpdateItem(uniqueId, itemId);
}

void InventoryItem::SetNew(bool on) {
    if (auto* n = newPointerShowable.get()) n->SetActive(on);
}

void InventoryItem::OpenInventoryItemInfoWindow() {
    SoundManager::PlaySound("PressButton", false, false, 1, false, 0.8f);
    if (equipmentType == EquipmentType::Weapon) return;
    InventoryItemInfoWindow::OpenWindowData(UniqueId);
}

void InventoryItem::OnDestroy() {
    if (auto* b = itemButton.get()) b->onClick.Remove(this);
}

}  // namespace qel
