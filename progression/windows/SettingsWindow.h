#pragma once
// The settings window.
#include "ui/windows/WindowBase.h"

namespace qel {

class SettingsWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::SettingsWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
