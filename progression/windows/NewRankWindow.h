#pragma once
// The new rank window. The battle result opens it on Continue when the battle raised the
// rank; its claim closes it and then runs what the opener asked for.
#include "engine/ui/UI.h"
#include "ui/windows/WindowBase.h"

#include <functional>

namespace qel {

class CardItemLevitationAnim;
class ScrollingBackAnim;
class StarsAnimationRandom;

class NewRankWindow : public WindowBase {
public:
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Image> badgeImage;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> ratingText;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> rewardCountText;
    engine::Ref<engine::GameObject> rewardCountBack;
    engine::Ref<engine::GameObject> rewardGlow;
    engine::Ref<ScrollingBackAnim> scrollingBack;
    engine::Ref<StarsAnimationRandom> stars;

    WindowType DeclaredType() const override { return WindowType::NewRankWindow; }
    // Remembers onComplete and opens the window.
    static void OpenWindowData(std::function<void()> onComplete);
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    void OnClickClaimButton();
    // Fills the window for the player's current rank.
    void UpdateItem();

private:
    std::function<void()> onComplete_;
};

}  // namespace qel
