#pragma once
// The squad window.
#include "ui/windows/WindowBase.h"

namespace qel {

class SquadWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::SquadWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
