#pragma once
// The information window of one weapon.
#include "ui/windows/WindowBase.h"

namespace qel {

class WeaponItemInfoWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::WeaponItemInfoWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
