#include "inventory/windows/WeaponItemInfoWindow.h"

namespace qel {

void WeaponItemInfoWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void WeaponItemInfoWindow::OpenWindow() {
    Show();
}

void WeaponItemInfoWindow::CloseWindow() {
    Hide();
}

}  // namespace qel
