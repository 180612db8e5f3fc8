#pragma once
// The rank rewards window.
#include "ui/windows/WindowBase.h"

namespace qel {

class RankRewardsWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::RankRewardWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
