#pragma once
// One slot tile of the unit panel: the worn item, faded out when the slot is empty, with a
// mark when the item can be levelled.
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"
#include "inventory/UnitInventoryEquipmentManager.h"

namespace engine {
class Button;
}

namespace qel {

class EquipmentItem;
class ShowableComponent;

class PersonageItem : public engine::Component {
public:
    engine::Ref<EquipmentItem> equipmentItem;
    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Button> itemButton;
    engine::Ref<engine::GameObject> canLevelUpImage;
    engine::Ref<engine::GameObject> newItemShowable;
    InventoryEquipmentSlotType SlotType{};
    EquipmentType equipmentType = EquipmentType::None;
    int UniqueId = 0;

    void Init();
    void UpdateItem(int uniqueId);
    void ResetItem();
    void ActiveNew() { SetNew(true); }
    void DeactiveNew() { SetNew(false); }
    void OnDequipedItem(int unitId, int uniqueId, int itemId);
    void OpenInventoryItemInfoWindow();
    void OnDestroy() override;

private:
    void SetNew(bool on);
};

}  // namespace qel
