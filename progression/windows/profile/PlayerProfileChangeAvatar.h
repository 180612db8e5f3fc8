#pragma once
// The panel that picks the player's avatar from the opponents' pictures with a pager.
#include "engine/Object.h"

#include <string>

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace qel {

class LeftRightButtonsComponent;
class ShowableComponent;

class PlayerProfileChangeAvatar : public engine::Component {
public:
    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Button> changeButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> backTapCloseButton;
    engine::Ref<LeftRightButtonsComponent> leftRightButtonsComponent;
    engine::Ref<engine::Image> avatarImage;
    std::string currAvatar;
    // Kept between openings of the panel during a run; Change saves it.
    int currAvatarIndex = 0;

    void Init();
    void Show();
    void Hide();

    void OnPrevButtonClick(int index);
    void OnNextButtonClick(int index);
    void OnChangeButtonClick();
    void OnCancelButtonClick();

    void OnDestroy() override;

private:
    void Pick(int index);
};

}  // namespace qel
