#include "progression/windows/RankRewardsWindow.h"

namespace qel {

void RankRewardsWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void RankRewardsWindow::OpenWindow() {
    ShowImmediately();
}

void RankRewardsWindow::CloseWindow() {
    HideImmediately();
}

}  // namespace qel
