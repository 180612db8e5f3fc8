#include "progression/windows/SettingsWindow.h"

namespace qel {

void SettingsWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void SettingsWindow::OpenWindow() {
    ShowImmediately();
}

void SettingsWindow::CloseWindow() {
    HideImmediately();
}

}  // namespace qel
