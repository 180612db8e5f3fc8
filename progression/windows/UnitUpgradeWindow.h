#pragma once
// The unit upgrade window.
#include "ui/windows/WindowBase.h"

namespace qel {

class UnitUpgradeWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::UnitUpgradeWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
