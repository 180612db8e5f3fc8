/*
 * Fills the details content for one id and then opens the window through the window manager.
 * Initialization prepares the content and the back tap once; showing and hiding are immediate.
 */
#include "progression/windows/DetailsWindow.h"

#include "engine/ui/UI.h"
#include "progression/squad/DetailsContent.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void DetailsWindow::OpenWindowData(int id) {
    auto* window = WindowManager::GetWindow<DetailsWindow>(WindowType::DetailsWindow);
    if (!window) return;
    // Filled before opening, so the window does not appear with the previous unit's values.
    if (auto* c = window->content.get()) c->UpdateItems(id);
    WindowManager::OpenWindow(WindowType::DetailsWindow);
}

void DetailsWindow::Initialization(qel::WindowType windowType) {
    // A repeated call stops here, leaving the content and the button handler as they were first
    // set up.
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* c = content.get()) c->Init();
    if (auto* b = backTapCloseButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { WindowManager::CloseWindow(this, false); });
    }
}

void DetailsWindow::OpenWindow() { ShowImmediately(); }

void DetailsWindow::CloseWindow() { HideImmediately(); }

void DetailsWindow::OnDestroy() {
    if (auto* b = backTapCloseButton.get()) b->onClick.Remove(this);
    WindowBase::OnDestroy();
}

}  // namespace qel
