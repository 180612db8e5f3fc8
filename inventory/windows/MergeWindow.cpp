#include "inventory/windows/MergeWindow.h"

namespace qel {

void MergeWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void MergeWindow::OpenWindow() {
    Show();
}

void MergeWindow::CloseWindow() {
    Hide();
}

}  // namespace qel
