#include "inventory/windows/ItemLevelDownWindow.h"

namespace qel {

void ItemLevelDownWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void ItemLevelDownWindow::OpenWindow() {
    Show();
}

void ItemLevelDownWindow::CloseWindow() {
    Hide();
}

}  // namespace qel
