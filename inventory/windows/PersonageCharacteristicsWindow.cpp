#include "inventory/windows/PersonageCharacteristicsWindow.h"

namespace qel {

void PersonageCharacteristicsWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void PersonageCharacteristicsWindow::OpenWindow() {
    Show();
}

void PersonageCharacteristicsWindow::CloseWindow() {
    Hide();
}

}  // namespace qel
