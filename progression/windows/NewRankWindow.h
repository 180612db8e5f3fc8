#pragma once
// The new rank window.
#include "ui/windows/WindowBase.h"

namespace qel {

class NewRankWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::NewRankWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
