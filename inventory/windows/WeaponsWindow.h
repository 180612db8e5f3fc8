#pragma once
// The weapons window.
#include "ui/windows/WindowBase.h"

namespace qel {

class WeaponsWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::WeaponsWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
