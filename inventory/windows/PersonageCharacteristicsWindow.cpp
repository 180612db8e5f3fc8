/*
 * Wraps a stat list in a window: Initialization sets the list up once, and each open refreshes its
 * values before Show, so the current unit's numbers are in place.
 */
#include "inventory/windows/PersonageCharacteristicsWindow.h"

#include "inventory/windows/PersonageCharacteristicsContent.h"

namespace qel {

void PersonageCharacteristicsWindow::Initialization(qel::WindowType windowType) {
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* c = content.get()) c->Init();
}

void PersonageCharacteristicsWindow::OpenWindow() {
    if (auto* c = content.get()) c->UpdateItems();
    Show();
}

void PersonageCharacteristicsWindow::CloseWindow() { Hide(); }

}  // namespace qel
