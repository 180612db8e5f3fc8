#pragma once
// The rank-rewards window: the whole ladder with thresholds and rewards, scrolled to the
// player's next rank.
#include "ui/windows/WindowBase.h"

namespace qel {

class RankRewardsContent;
class ScrollingBackAnim;

class RankRewardsWindow : public WindowBase {
public:
    engine::Ref<RankRewardsContent> content;
    engine::Ref<ScrollingBackAnim> scrollingBack;

    WindowType DeclaredType() const override { return WindowType::RankRewardWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
