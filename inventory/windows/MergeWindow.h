#pragma once
// The merge window.
#include "ui/windows/WindowBase.h"

namespace qel {

class MergeWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::MergeWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
