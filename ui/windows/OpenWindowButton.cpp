/*
 * Opens one kind of window on a click and reacts while windows of that kind open and close.
 * Pausing and hiding the button hang on the window manager's events, not on the click, so they
 * also apply when something else opens the window.
 */
#include "ui/windows/OpenWindowButton.h"

#include "core/pause/PauseManager.h"
#include "engine/ui/Selectable.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void OpenWindowButton::Awake() {
    // A button assigned beforehand wins over the one on this object.
    if (!button) button = GetComponent<engine::Button>();
    if (auto* b = button.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnButtonClick(); });
    }
    auto& opened = WindowManager::OnOpenWindow();
    opened.Remove(this);
    opened.Add(this, [this](qel::WindowType type) { OnOpenWindow(type); });
    auto& closed = WindowManager::OnCloseWindow();
    closed.Remove(this);
    closed.Add(this, [this](qel::WindowType type) { OnCloseWindow(type); });
}

void OpenWindowButton::OnDestroy() {
    if (auto* b = button.get()) b->onClick.Remove(this);
    WindowManager::OnOpenWindow().Remove(this);
    WindowManager::OnCloseWindow().Remove(this);
}

void OpenWindowButton::OnButtonClick() {
    // Closing comes before OpenWindow, or the new window would be among those closed.
    if (needClosePrev && WindowManager::IsSomeWindowOpen())
        WindowManager::CloseWindow(WindowManager::GetCurrentWindow(), false);
    if (needCloseAll) WindowManager::CloseAllWindows();
    WindowManager::OpenWindow(windowType);
}

void OpenWindowButton::OnOpenWindow(qel::WindowType type) {
    if (type != windowType) return;
    // OnCloseWindow lifts the pause under the same source, so the two must keep matching.
    if (needPuase) PauseManager::Pause(kPauseSource);
    if (needHideButton)
        if (auto* s = showableComponent.get()) s->Hide(nullptr, ShowableComponent::kDefaultDuration, 0);
}

void OpenWindowButton::OnCloseWindow(qel::WindowType type) {
    if (type != windowType) return;
    if (needPuase) PauseManager::Unpause(kPauseSource);
    if (needHideButton)
        if (auto* s = showableComponent.get()) s->Show(nullptr, ShowableComponent::kDefaultDuration);
}

}  // namespace qel
