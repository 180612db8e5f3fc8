#pragma once
// The buildings window.
#include "ui/windows/WindowBase.h"

namespace qel {

class BuildingsWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::BuildingsWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
