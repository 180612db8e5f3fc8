#include "progression/windows/OneOfThreeRewardsWindow.h"

namespace qel {

void OneOfThreeRewardsWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void OneOfThreeRewardsWindow::OpenWindow() {
    ShowImmediately();
}

void OneOfThreeRewardsWindow::CloseWindow() {
    Hide();
}

}  // namespace qel
