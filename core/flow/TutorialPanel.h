#pragma once
// Covers the level until the player taps it, then starts the battle.
#include "engine/Object.h"
#include "engine/ui/Canvas.h"

namespace qel {

class TutorialPanel : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.15f;

    engine::Ref<engine::CanvasGroup> canvasGroup;

    static TutorialPanel* Instance();

    void Show();
    void Hide();
    // Bound to the panel's button.
    void HidePanel();

    void Start() override;
    void OnDestroy() override;

private:
    void Fade(float alpha);
};

}  // namespace qel
