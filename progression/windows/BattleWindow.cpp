#include "progression/windows/BattleWindow.h"

#include "ui/windows/WindowManager.h"

namespace qel {

void BattleWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void BattleWindow::OpenWindow() {
    // The lobby brings the bottom bar and the resource bar back.
    WindowManager::ShowMainWindowsMenu();
    ShowImmediately();
}

void BattleWindow::CloseWindow() {
    HideImmediately();
}

}  // namespace qel
