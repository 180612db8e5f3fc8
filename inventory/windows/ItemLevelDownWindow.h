#pragma once
// The item level-down dialog.
#include "ui/windows/WindowBase.h"

namespace qel {

class ItemLevelDownWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::ItemLevelDownWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
