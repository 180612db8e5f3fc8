#include "progression/windows/BattleWindow.h"

#include "progression/MatchmakingManager.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void BattleWindow::Initialization(qel::WindowType windowType) {
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* start = startButton.get()) {
        start->onClick.Remove(this);
        start->onClick.Add(this, [this] { OnStartButtonClick(); });
    }
}

void BattleWindow::OpenWindow() {
    // The lobby brings the bottom bar and the resource bar back.
    WindowManager::ShowMainWindowsMenu();
    ShowImmediately();
}

void BattleWindow::CloseWindow() {
    HideImmediately();
}

void BattleWindow::OnStartButtonClick() {
    CloseWindow();
    WindowManager::HideMainWindowsMenu();
    if (auto* manager = MatchmakingManager::Instance()) manager->StartFindMatch();
}

}  // namespace qel
