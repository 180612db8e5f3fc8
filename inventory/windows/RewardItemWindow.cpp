#include "inventory/windows/RewardItemWindow.h"

#include "engine/Statics.h"
#include "ui/windows/WindowManager.h"

namespace qel {
namespace {
struct RewardItemState {
    RewardItemWindow::Shown shown;
    int openCount = 0;
};
RewardItemState& S() { return engine::Global<RewardItemState>(); }
}  // namespace

void RewardItemWindow::OpenWindowData(int id, int count) {
    auto& s = S();
    s.shown = {id, count};
    s.openCount += 1;
    WindowManager::OpenWindow(WindowType::RewardItemWindow);
}

const RewardItemWindow::Shown& RewardItemWindow::shown() { return S().shown; }
int RewardItemWindow::openCount() { return S().openCount; }

void RewardItemWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void RewardItemWindow::OpenWindow() {
    ShowImmediately();
}

void RewardItemWindow::CloseWindow() {
    HideImmediately();
}

}  // namespace qel
