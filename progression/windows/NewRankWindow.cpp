#include "progression/windows/NewRankWindow.h"

namespace qel {

void NewRankWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void NewRankWindow::OpenWindow() {
    ShowImmediately();
}

void NewRankWindow::CloseWindow() {
    HideImmediately();
}

}  // namespace qel
