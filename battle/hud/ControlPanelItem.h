#pragma once
// One button of the control panel: the ability's icon, its cooldown (count and radial
// fill) and the selection mark. The panel tells it which slot it stands for.
#include "engine/Object.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class Abilities;
class ShowableComponent;
struct InGameAbilityData;

class ControlPanelItem : public engine::Component {
public:
    static constexpr float kFade = 0.25f;
    static constexpr float kFillDuration = 0.2f;

    // Scene references.
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Button> button;
    engine::Ref<ShowableComponent> cooldownShowable;
    engine::Ref<engine::Text> cooldownText;
    engine::Ref<engine::Image> cooldownFillImage;
    engine::Ref<engine::GameObject> selectedImage;

    int currAbilityId = 0;
    int currAbilityIndex = -1;  // 0 throw, 1 special, -1 move

    // Wires the click and the cooldown hook (once).
    void Init(int abilityIndex, std::function<void()> onClick);
    void UpdateItem(InGameAbilityData* ability);
    void SelectItem();
    void UnselectItem();

    void OnDestroy() override;

private:
    void DrawCooldown(const InGameAbilityData& ability);
    void OnUseAbilityAction(Abilities* holder, int slot);
};

}  // namespace qel
