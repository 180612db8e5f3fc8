/*
 * Shows the lobby's battle window and clears it away when a fight begins. OpenWindow restores the
 * main menu and refreshes squad and location before showing. The start button closes the window
 * and begins matchmaking, while the level-start event closes it for a battle begun in any way.
 * Only the location id is remembered between openings, to avoid rebuilding the background.
 */
#include "progression/windows/BattleWindow.h"

#include "battle/flow/InGameManager.h"
#include "core/location/LocationLevelManager.h"
#include "progression/windows/BattleWindowLocationBackground.h"
#include "progression/windows/BattleWindowLocationLevels.h"
#include "progression/windows/BattleWindowSquad.h"
#include "progression/MatchmakingManager.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void BattleWindow::Initialization(qel::WindowType windowType) {
    // A repeated call leaves the existing setup as it is.
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* start = startButton.get()) {
        start->onClick.Remove(this);
        start->onClick.Add(this, [this] { OnStartButtonClick(); });
    }
    InGameManager::OnStartLevel().RemoveOwner(this);
    InGameManager::OnStartLevel().Add(this, [this] { OnBattleStarted(); });
    if (auto* s = squad.get()) s->UpdateItem();
}

void BattleWindow::OnDestroy() {
    // The handler captures this, so it has to go before the window does.
    InGameManager::OnStartLevel().RemoveOwner(this);
    WindowBase::OnDestroy();
}

void BattleWindow::OnBattleStarted() {
    // An open window is closed through the manager; otherwise it is only hidden directly.
    if (WindowManager::IsWindowOpen(WindowType::BattleWindow)) WindowManager::CloseWindow(WindowType::BattleWindow, true);
    else CloseWindow();
    WindowManager::HideMainWindowsMenu();
}

void BattleWindow::OpenWindow() {
    // The lobby brings the bottom bar and the resource bar back.
    WindowManager::ShowMainWindowsMenu();
    if (auto* s = squad.get()) s->UpdateItem();
    UpdateLocation();
    ShowImmediately();
}

void BattleWindow::CloseWindow() {
    HideImmediately();
}

void BattleWindow::OnStartButtonClick() {
    CloseWindow();
    WindowManager::HideMainWindowsMenu();
    // The window and menu are already hidden by now, even if there is no manager to start the
    // search.
    if (auto* manager = MatchmakingManager::Instance()) manager->StartFindMatch();
}

void BattleWindow::UpdateLocation() {
    const auto [locationId, levelIndex] = LocationLevelManager::GetCurrentLocationIdAndLevelIndex(-1);
    auto* levels = locationLevels.get();
    // The level index can change within one location, so this runs before the early return below.
    if (levels) levels->UpdateItem(locationId, levelIndex);
    if (currLocationId == locationId) return;
    currLocationId = locationId;
    if (auto* bg = locationBackground.get()) bg->UpdateItem(locationId);
    // The background and the size of the level list change only with the location, and the size is
    // set after the levels have been updated.
    if (levels) levels->UpdateContentSize();
}

}  // namespace qel
