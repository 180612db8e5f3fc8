/*
 * Declares a panel that does nothing until its owner calls Init, which connects the controls
 * referenced here; after that, Show and Hide control its visibility and the buttons drive the
 * rest.
 */
#pragma once
// The panel that renames the player: 1 to 12 characters, applied by its change button.
#include "engine/Object.h"

#include <string>

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace qel {

class ButtonActive;
class ShowableComponent;

class PlayerProfileChangeUserName : public engine::Component {
public:
    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::InputField> userNameInputField;
    engine::Ref<engine::Text> placeHolderText;
    engine::Ref<engine::Button> backTapCloseButton;
    engine::Ref<engine::Button> changeButton;
    engine::Ref<engine::Button> cancelButton;
    // Affects how the change button looks; the click handler checks the name for itself.
    engine::Ref<ButtonActive> changeButtonActive;
    bool isChanged = false;

    void Init();
    void Show();
    void Hide();

    bool IsCorrectUserName() const;
    void OnUserNameInputFieldChanged(const std::string& text);
    void OnUserNameInputFieldDeselected(const std::string& text);
    void OnChangeButtonClick();
    void OnCancelButtonClick();

    void OnDestroy() override;

private:
    // Called from Hide, so each way of closing the panel releases the input field.
    void Cleanup();
};

}  // namespace qel
