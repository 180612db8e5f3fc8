#pragma once
// The opponent search window.
#include "ui/windows/WindowBase.h"

namespace qel {

class MatchmakingWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::MatchmakingWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
