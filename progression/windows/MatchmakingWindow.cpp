#include "progression/windows/MatchmakingWindow.h"

namespace qel {

void MatchmakingWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void MatchmakingWindow::OpenWindow() {
    ShowImmediately();
}

void MatchmakingWindow::CloseWindow() {
    HideImmediately();
}

}  // namespace qel
