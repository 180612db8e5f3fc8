#pragma once
// The building upgrades window.
#include "ui/windows/WindowBase.h"

namespace qel {

class BuildingUpgradesWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::BuildingUpgradesWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
