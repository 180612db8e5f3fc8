#include "progression/windows/DetailsWindow.h"

namespace qel {

void DetailsWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void DetailsWindow::OpenWindow() {
    ShowImmediately();
}

void DetailsWindow::CloseWindow() {
    HideImmediately();
}

}  // namespace qel
