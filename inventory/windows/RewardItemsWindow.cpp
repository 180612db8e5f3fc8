#include "inventory/windows/RewardItemsWindow.h"

namespace qel {

void RewardItemsWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void RewardItemsWindow::OpenWindow() {
    Show();
}

void RewardItemsWindow::CloseWindow() {
    Hide();
}

}  // namespace qel
