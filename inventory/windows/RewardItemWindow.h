#pragma once
// The window of one received item.
#include "ui/windows/WindowBase.h"

namespace qel {

class RewardItemWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::RewardItemWindow; }
    struct Shown {
        int id = 0;  // entity id
        int count = 0;
    };

    // Remembers the item and opens the window.
    static void OpenWindowData(int id, int count);
    static const Shown& shown();
    static int openCount();

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
