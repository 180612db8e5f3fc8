#pragma once
// One of the merge window's three slots: the chosen item, faded out when free. A tap on a
// filled slot takes the item out of the merge again.
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"

#include <string>

namespace engine {
class Button;
}

namespace qel {

class EquipmentBelongsView;
class EquipmentItem;
class ShowableComponent;

class MergeSlotItem : public engine::Component {
public:
    engine::Ref<EquipmentItem> equipmentItem;
    engine::Ref<engine::Button> button;
    engine::Ref<ShowableComponent> showableItem;
    engine::Ref<EquipmentBelongsView> belongView;
    bool IsFree = true;
    int UniqueId = 0;

    void Init();
    // Only the unique id is used; the tile draws the item from the store.
    void UpdateItem(int uniqueId, RarityType rarityType = RarityType::Common, int itemLevel = 0,
                    const std::string& sprite = {});
    void ResetItem();
    void OnMergeSlotButtonClick();
    bool CanRemoveFromMerge() const { return !IsFree && UniqueId != 0; }

    void OnDestroy() override;
};

}  // namespace qel
