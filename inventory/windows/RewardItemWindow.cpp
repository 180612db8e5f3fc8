#include "inventory/windows/RewardItemWindow.h"

namespace qel {

void RewardItemWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void RewardItemWindow::OpenWindow() {
    ShowImmediately();
}

void RewardItemWindow::CloseWindow() {
    HideImmediately();
}

}  // namespace qel
