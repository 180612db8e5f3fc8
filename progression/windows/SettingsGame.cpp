/*
 * Shows the leave-match section when a level starts and hides it when the level finishes. The
 * button only asks for confirmation; the battle is left from the confirm callback.
 */
#include "progression/windows/SettingsGame.h"

#include "battle/flow/InGameManager.h"
#include "engine/ui/UI.h"
#include "ui/dialogs/WindowConfirm.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void SettingsGame::Start() {
    if (auto* b = leaveMatchButton.get()) b->onClick.Add(this, [this] { OnLeaveMatchButtonClick(); });
    InGameManager::OnStartLevel().Add(this, [this] { Show(); });
    InGameManager::OnFinishLevel().Add(this, [this] { Hide(); });
}

// Each handler captures this, so all three subscriptions must be removed before the component goes
// away.
void SettingsGame::OnDestroy() {
    if (auto* b = leaveMatchButton.get()) b->onClick.RemoveOwner(this);
    InGameManager::OnStartLevel().RemoveOwner(this);
    InGameManager::OnFinishLevel().RemoveOwner(this);
}

void SettingsGame::Show() {
    if (auto* s = showable.get()) s->ShowImmediately();
}

void SettingsGame::Hide() {
    if (auto* s = showable.get()) s->HideImmediately();
}

void SettingsGame::OnLeaveMatchButtonClick() {
    auto* confirm = WindowConfirm::Instance();
    // Without a confirmation dialog the click does nothing and the match goes on.
    if (!confirm) return;
    confirm->ShowWindowConfirm([this] { OnConfirmLeaveMatch(); }, [this] { OnCancelLeaveMatch(); },
                               kLeaveDescription, kLeaveTitle);
}

void SettingsGame::OnConfirmLeaveMatch() {
    // A confirmation left open past the battle's end must not finish it a second time.
    if (InGameManager::IsGameNow()) InGameManager::LeaveMatch();
    // Runs even when the battle has already ended, so confirming closes the settings either way.
    WindowManager::CloseWindow(WindowType::SettingsWindow);
}

// Cancelling needs no undo, since nothing changes before the confirmation.
void SettingsGame::OnCancelLeaveMatch() {}

}  // namespace qel
