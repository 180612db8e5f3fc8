/*
 * Pairs a button with the equipment type that its tab filters the list by.
 */
#pragma once
// One equipment-type tab over the bag list.
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"

#include <functional>

namespace engine {
class Button;
}

namespace qel {

class BagTab : public engine::Component {
public:
    engine::Ref<engine::Button> tabButton;
    // None makes the panel's list show every type.
    EquipmentType equipmentType = EquipmentType::None;

    EquipmentType EquipmentTypeOf() const { return equipmentType; }
    void Init(std::function<void(int)> onTabButtonClick, int tabId);
    void OnDestroy() override;
};

}  // namespace qel
