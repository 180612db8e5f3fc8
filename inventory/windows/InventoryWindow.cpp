#include "inventory/windows/InventoryWindow.h"

#include "engine/Statics.h"
#include "ui/windows/WindowManager.h"

namespace qel {
namespace {
struct InventoryWindowState {
    int currId = 0;
};
InventoryWindowState& S() { return engine::Global<InventoryWindowState>(); }
}  // namespace

void InventoryWindow::OpenWindowData(int unitId) {
    S().currId = unitId;
    WindowManager::OpenWindow(WindowType::InventoryWindow);
}

int InventoryWindow::CetCurrUnitId() { return S().currId; }

void InventoryWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void InventoryWindow::OpenWindow() {
    Refresh();
    Show();
}

void InventoryWindow::CloseWindow() {
    Hide();
}

}  // namespace qel
