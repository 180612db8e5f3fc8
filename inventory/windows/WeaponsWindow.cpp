/*
 * Refreshes the whole list on each opening; while the window is open, a wallet change updates only
 * the rows' upgrade buttons.
 */
#include "inventory/windows/WeaponsWindow.h"

#include "core/wallet/Stock.h"
#include "inventory/windows/WeaponsContent.h"

namespace qel {

void WeaponsWindow::Initialization(qel::WindowType windowType) {
    // A second run would make the content's Init forget its rows and build new ones beside them.
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* c = content.get()) {
        c->Init();
        c->UpdateItems();
    }
}

void WeaponsWindow::OpenWindow() {
    Stock::OnUpdateStock().Remove(this);
    Stock::OnUpdateStock().Add(this, [this] { OnUpdateStock(); });
    if (auto* c = content.get()) c->UpdateItems();
    Show();
}

void WeaponsWindow::CloseWindow() {
    Stock::OnUpdateStock().Remove(this);
    Hide();
}

void WeaponsWindow::OnUpdateStock() {
    if (auto* c = content.get()) c->UpdateCostButtons();
}

void WeaponsWindow::OnDestroy() {
    Stock::OnUpdateStock().Remove(this);
    WindowBase::OnDestroy();
}

}  // namespace qel
