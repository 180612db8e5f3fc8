#pragma once
// Shows and hides a panel by fading its canvas group; fades run on unscaled time so they
// keep going while the game is paused.
#include "engine/Object.h"

#include <functional>

namespace engine {
class CanvasGroup;
}

namespace qel {

class ShowableComponent : public engine::Component {
public:
    static constexpr float kDefaultDuration = 0.25f;

    void Awake() override;

    void Show();
    void Show(float duration);
    void Show(std::function<void()> onComplete, float duration = kDefaultDuration);
    void ShowImmediately();

    void Hide(std::function<void()> onComplete, float duration = kDefaultDuration, float delay = 0);
    void Hide(float delay = 0);
    void HideImmediately();

    // Whether the panel is meant to be visible (the opacity follows with the fade).
    bool IsShow() const { return isShow_; }
    engine::CanvasGroup* CanvasGroup() const;

private:
    void FindGroup() const;
    void KillTweens();
    void SetInput(bool on);

    mutable engine::CanvasGroup* canvasGroup_ = nullptr;
    bool isShow_ = false;
};

}  // namespace qel
