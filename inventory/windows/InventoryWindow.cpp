#include "inventory/windows/InventoryWindow.h"

namespace qel {

void InventoryWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void InventoryWindow::OpenWindow() {
    Refresh();
    Show();
}

void InventoryWindow::CloseWindow() {
    Hide();
}

}  // namespace qel
