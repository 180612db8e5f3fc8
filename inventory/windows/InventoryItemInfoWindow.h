#pragma once
// The information window of one inventory item.
#include "ui/windows/WindowBase.h"

namespace qel {

class InventoryItemInfoWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::InventoryItemInfoWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    void Cleanup() override {}
};

}  // namespace qel
