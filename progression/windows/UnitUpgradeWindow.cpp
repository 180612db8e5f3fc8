#include "progression/windows/UnitUpgradeWindow.h"

namespace qel {

void UnitUpgradeWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void UnitUpgradeWindow::OpenWindow() {
    Show();
}

void UnitUpgradeWindow::CloseWindow() {
    HideImmediately();
}

}  // namespace qel
