#pragma once
// The screen-space panel the target markers live on; the battle HUD holds it. Its fades
// ignore the game's time scale.
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
}

namespace qel {

class TargetLocationPanel : public engine::Component {
public:
    static constexpr float ShowDuration = 0.5f;
    static constexpr float HideDuration = 0.25f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool IsShow = false;

    void Show();
    void Hide();

    void Awake() override;
};

}  // namespace qel
