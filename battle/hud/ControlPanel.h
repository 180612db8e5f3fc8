#pragma once
// The player's three choices in its turn: throw the base shell, walk, or use the special
// ability, with a back button that returns to throwing. It follows the battle's turns and
// action modes, and gets out of the way once the turn's action has started. On the first
// level it stays hidden and wires itself only when that battle ends.
#include "engine/Object.h"

namespace engine {
class Button;
}

namespace qel {

class ControlPanelItem;
class InGamePersonage;
class ShowableComponent;

class ControlPanel : public engine::Component {
public:
    static constexpr int ThrowAbilityIndex = 0;
    static constexpr int SpecialAbilityIndex = 1;
    static constexpr float kFade = 0.25f;

    // Scene references.
    engine::Ref<ShowableComponent> showable;
    engine::Ref<ShowableComponent> gridShowable;
    engine::Ref<ShowableComponent> backShowable;
    engine::Ref<ControlPanelItem> throwItem;
    engine::Ref<ControlPanelItem> moveItem;
    engine::Ref<ControlPanelItem> specialItem;
    engine::Ref<engine::Button> backButton;

    void Show();
    void Hide();
    void OnThrowButtonClick();
    void OnMoveButtonClick();
    void OnSpecialButtonClick();
    void OnBackButtonClick();

    bool IsTurnEnd() const { return isTurnEnd_; }
    bool IsWired() const { return wired_; }
    InGamePersonage* CurrPersonage() const { return currPersonage_.get(); }

    void Start() override;
    void OnDestroy() override;

private:
    void Wire();
    void OnStartLevel();
    void OnTurnStart(InGamePersonage* personage);
    void OnActionEvent(bool started);
    void OnSetModePersonage(InGamePersonage* personage);
    void UnselectAll();
    void UnhookPersonage();
    // The acting personage, unless it is switching modes.
    InGamePersonage* ReadyPersonage() const;

    engine::Ref<InGamePersonage> currPersonage_;
    engine::Ref<InGamePersonage> hookedPersonage_;
    bool isTurnEnd_ = false;
    bool wired_ = false;
};

}  // namespace qel
