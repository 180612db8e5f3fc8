#pragma once
// The settings window's in-battle section: leaving the match, after a confirmation, ends the
// battle as left, with no rewards. Shown only while a battle runs.
#include "engine/Object.h"

namespace engine {
class Button;
}  // namespace engine

namespace qel {

class ShowableComponent;

class SettingsGame : public engine::Component {
public:
    static constexpr const char* kLeaveDescription = "If you leave the match, you will not receive any rewards";
    static constexpr const char* kLeaveTitle = "Confirm";

    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Button> leaveMatchButton;

    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void OnLeaveMatchButtonClick();
    void OnConfirmLeaveMatch();
    void OnCancelLeaveMatch();
};

}  // namespace qel
