#include "inventory/windows/WeaponsWindow.h"

namespace qel {

void WeaponsWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void WeaponsWindow::OpenWindow() {
    Show();
}

void WeaponsWindow::CloseWindow() {
    Hide();
}

}  // namespace qel
