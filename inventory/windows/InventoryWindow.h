#pragma once
// The inventory window; it refreshes before it fades in. The unit it shows is the unit a
// single merge hands its result to.
#include "ui/windows/WindowBase.h"

namespace qel {

class InventoryWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::InventoryWindow; }
    // Shows that unit's equipment: remembers it and opens the window.
    static void OpenWindowData(int unitId);
    // The unit shown, or last shown.
    static int CetCurrUnitId();

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    // Redraws the contents before the window shows.
    void Refresh() {}
};

}  // namespace qel
