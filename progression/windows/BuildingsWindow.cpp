/*
 * Prepares the grid of building cards once, then refreshes it before each showing, so the window
 * appears with its cards already up to date.
 */
#include "progression/windows/BuildingsWindow.h"

#include "progression/windows/BuildingsWindowContent.h"

namespace qel {

void BuildingsWindow::Initialization(qel::WindowType windowType) {
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* c = content.get()) c->Init();
}

void BuildingsWindow::OpenWindow() {
    if (auto* c = content.get()) c->UpdateItems();
    ShowImmediately();
}

void BuildingsWindow::CloseWindow() { HideImmediately(); }

}  // namespace qel
