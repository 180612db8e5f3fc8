#include "inventory/windows/InventoryItemInfoWindow.h"

namespace qel {

void InventoryItemInfoWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void InventoryItemInfoWindow::OpenWindow() {
    Show();
}

void InventoryItemInfoWindow::CloseWindow() {
    Hide();
}

}  // namespace qel
