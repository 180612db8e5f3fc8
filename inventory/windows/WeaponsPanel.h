#pragma once
// The weapon quick panel of the home screen: the carried weapon's icon, and a strip of all
// held weapons that opens beside it; tapping one carries it. A new weapon shows at once in
// an open strip.
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"

#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace qel {

class ShowableComponent;
class WeaponPanelItem;

class WeaponsPanel : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.25f;

    engine::Ref<engine::Button> openPanelButton;
    engine::Ref<engine::Button> hidePanelButton;
    engine::Ref<engine::Button> backTapCloseButton;
    engine::Ref<ShowableComponent> panelShowable;
    engine::Ref<ShowableComponent> backTapShowable;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::RectTransform> panelRectTransform;
    std::vector<engine::Ref<WeaponPanelItem>> weaponItems;
    int currId = 0;
    bool isShow = false;

    void ShowPanel();
    void HidePanel();
    void UpdateItems();
    void UpdateContentSize();
    void SelectWeapon(int uniqueId, int index);
    void OnEquipedItem(int uniqueId, int itemId);
    void OnAdd(int uniqueId, int itemId);
    static bool CorrectEquipmentTypes(EquipmentType type) { return type == EquipmentType::Weapon; }
    // The strip's x for that many shown entries.
    static float PanelX(int activeEntries);

    void Start() override;
    void OnDestroy() override;

private:
    void SetIcon(int itemId);
};

}  // namespace qel
