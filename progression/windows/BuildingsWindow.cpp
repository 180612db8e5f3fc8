#include "progression/windows/BuildingsWindow.h"

namespace qel {

void BuildingsWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void BuildingsWindow::OpenWindow() {
    ShowImmediately();
}

void BuildingsWindow::CloseWindow() {
    HideImmediately();
}

}  // namespace qel
