#pragma once
// The battle HUD: shown while a battle runs, hidden under the windows that cover it, and
// the holder of its sub-panels. It lives in the base scene, so it outlives the battles.
#include "engine/Object.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace qel {

class PopupRewardPlayerRevive;
class ShowableComponent;
class TurnPanel;

class HUDComponent : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.25f;

    // Scene references.
    engine::Ref<::qel::PopupRewardPlayerRevive> popupRewardPlayerRevive;
    engine::Ref<engine::CanvasGroup> fadeImage;
    engine::Ref<ShowableComponent> fade;
    engine::Ref<engine::GameObject> targetLocationPanel;
    engine::Ref<::qel::TurnPanel> turnPanel;
    // The developer switch of the range circle, and its check mark (developer builds only).
    engine::Ref<engine::Button> turnButtonTest;
    engine::Ref<engine::GameObject> turnButtonTestCheck;

    // Draws the slingshot's range circle on every pull.
    bool DrawDragRadius = false;

    // Found in the scene on first use; searched again once the cached one is gone.
    static HUDComponent* Instance();

    ::qel::PopupRewardPlayerRevive* PopupRewardPlayerRevive() const { return popupRewardPlayerRevive.get(); }
    engine::CanvasGroup* FadeImage() const { return fadeImage.get(); }
    ShowableComponent* Fade() const { return fade.get(); }
    engine::GameObject* TargetLocationPanel() const { return targetLocationPanel.get(); }
    ::qel::TurnPanel* TurnPanel() const { return turnPanel.get(); }

    void Show();
    void Hide();
    void ShowFade();
    void HideFade();
    ShowableComponent* showable() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void ToggleDrawDragRadius();

    engine::Ref<ShowableComponent> showable_;
};

}  // namespace qel
