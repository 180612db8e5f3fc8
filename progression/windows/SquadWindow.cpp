#include "progression/windows/SquadWindow.h"

namespace qel {

void SquadWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void SquadWindow::OpenWindow() {
    ShowImmediately();
}

void SquadWindow::CloseWindow() {
    HideImmediately();
}

}  // namespace qel
