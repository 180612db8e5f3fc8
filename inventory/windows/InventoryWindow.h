#pragma once
// The inventory window; it refreshes before it fades in.
#include "ui/windows/WindowBase.h"

namespace qel {

class InventoryWindow : public WindowBase {
public:
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    // Redraws the contents before the window shows.
    void Refresh() {}
};

}  // namespace qel
