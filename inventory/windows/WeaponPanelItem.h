#pragma once
// One entry of the weapon quick panel: a held weapon's tile, marked while it is carried;
// a tap reports (unique id, index) to the panel.
#include "engine/Object.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class EquipmentItem;

class WeaponPanelItem : public engine::Component {
public:
    engine::Ref<EquipmentItem> equipmentItem;
    engine::Ref<engine::Text> selectedText;
    engine::Ref<engine::Image> selectedImage;
    engine::Ref<engine::Button> button;
    int currUniqueId = 0;
    int id = 0;
    std::function<void(int, int)> onSelectWeaponItemAction;

    void Init(int index, std::function<void(int, int)> onSelect);
    void UpdateItem(int uniqueId);
    void SelectItem();
    void UnselectItem();
    bool IsSelected() const;

    void OnDestroy() override;
};

}  // namespace qel
