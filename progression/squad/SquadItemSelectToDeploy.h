#pragma once
// A formation card: a click hands its unit to the panel; it can be marked as chosen and can
// swing to show it may pair with the chosen card.
#include "engine/Object.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {
class Button;
}

namespace qel {

class ShowableComponent;
class SquadItem;

class SquadItemSelectToDeploy : public engine::Component {
public:
    static constexpr const char* kTemplateId = "SquadItemSelectToDeploy";
    static constexpr float kSwingDegrees = 4;
    static constexpr float kSwingDuration = 0.2f;

    engine::Ref<ShowableComponent> showable;
    engine::Ref<SquadItem> squadItem;
    engine::Ref<engine::Button> itemButton;
    engine::Ref<engine::GameObject> selectedImage;
    engine::Tween swingTween;
    std::function<void(int)> onItemClickAction;

    // Binds the click; binding again keeps one.
    void Init(std::function<void(int)> onItemClick);
    void OnButtonClick();
    void SelectItem();
    void UnselectItem();
    void PlayVariantAnim();
    void StopVariantAnim();
    void UpdateItem(int id);
    void Show();
    void Hide();
    SquadItem* GetSquadItem() const { return squadItem.get(); }
    int CurrID() const;

    bool IsSelected() const;
    bool IsSwinging() const { return swingTween.IsActive(); }

    void OnDestroy() override;

private:
    // The part that swings: the card's face, so the pop-in of the row keeps its own tweens.
    engine::Transform* SwingTarget() const;
};

}  // namespace qel
