#include "progression/windows/VictoryDefeatWindow.h"

namespace qel {

void VictoryDefeatWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void VictoryDefeatWindow::OpenWindow() {
    ShowImmediately();
}

void VictoryDefeatWindow::CloseWindow() {
    HideImmediately();
}

}  // namespace qel
