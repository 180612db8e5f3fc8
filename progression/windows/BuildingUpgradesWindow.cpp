#include "progression/windows/BuildingUpgradesWindow.h"

namespace qel {

void BuildingUpgradesWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void BuildingUpgradesWindow::OpenWindow() {
    ShowImmediately();
}

void BuildingUpgradesWindow::CloseWindow() {
    HideImmediately();
}

}  // namespace qel
