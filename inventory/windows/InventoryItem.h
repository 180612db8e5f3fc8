#pragma once
// One bag tile; a tap opens the item's info window (weapons open nothing here).
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"

namespace engine {
class Button;
}

namespace qel {

class EquipmentItem;

class InventoryItem : public engine::Component {
public:
    static constexpr const char* kTemplateId = "InventoryItem";

    engine::Ref<EquipmentItem> equipmentItem;
    engine::Ref<engine::Button> itemButton;
    engine::Ref<engine::GameObject> newPointerShowable;
    int UniqueId = 0;
    EquipmentType equipmentType = EquipmentType::None;

    void Init(int uniqueId);
    void UpdateItem(int uniqueId);
    void ActiveNew() { SetNew(true); }
    void DeactiveNew() { SetNew(false); }
    void OpenInventoryItemInfoWindow();
    void OnDestroy() override;

private:
    void SetNew(bool on);
};

}  // namespace qel
