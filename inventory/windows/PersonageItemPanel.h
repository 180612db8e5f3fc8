#pragma once
// The unit half of the inventory window: portrait, name, level, attack and health, and the
// five slot tiles.
#include "engine/Object.h"
#include "inventory/UnitInventoryEquipmentManager.h"

#include <map>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class PersonageItem;

class PersonageItemPanel : public engine::Component {
public:
    engine::Ref<engine::Image> personageImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> lvlBackImage;
    engine::Ref<engine::Text> atkValueText;
    engine::Ref<engine::Text> hpValueText;
    engine::Ref<engine::Button> characteristicDetailsButton;
    std::map<InventoryEquipmentSlotType, engine::Ref<PersonageItem>> personageItems;
    int currId = 0;

    void Init();
    void UpdatePanel(int unitId);
    void UpdatePersonageItems();
    void UpdateNewItems();
    void UpdatePersonageCharacteristics();
    void OnCharacteristicDetailsButtonClick();
    void OnDestroy() override;
};

}  // namespace qel
