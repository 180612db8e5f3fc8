#pragma once
// The battle lobby, the home screen of the main menu.
#include "ui/windows/WindowBase.h"

namespace qel {

class BattleWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::BattleWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
