#pragma once
// The details window.
#include "ui/windows/WindowBase.h"

namespace qel {

class DetailsWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::DetailsWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
