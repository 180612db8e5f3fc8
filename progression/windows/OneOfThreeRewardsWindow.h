#pragma once
// The reward chest's one-of-three rewards window.
#include "ui/windows/WindowBase.h"

namespace qel {

class OneOfThreeRewardsWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::OneOfThreeRewardsWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
