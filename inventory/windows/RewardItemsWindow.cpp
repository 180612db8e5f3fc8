#include "inventory/windows/RewardItemsWindow.h"

#include "engine/Statics.h"
#include "ui/windows/WindowManager.h"

namespace qel {
namespace {
struct RewardItemsState {
    std::vector<MergedData> shown;
    int openCount = 0;
};
RewardItemsState& S() { return engine::Global<RewardItemsState>(); }
}  // namespace

void RewardItemsWindow::OpenWindowData(const std::vector<MergedData>& mergedDatas) {
    auto& s = S();
    s.shown = mergedDatas;
    s.openCount += 1;
    WindowManager::OpenWindow(WindowType::RewardItemsWindow);
}

const std::vector<MergedData>& RewardItemsWindow::shown() { return S().shown; }
int RewardItemsWindow::openCount() { return S().openCount; }

void RewardItemsWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void RewardItemsWindow::OpenWindow() {
    Show();
}

void RewardItemsWindow::CloseWindow() {
    Hide();
}

}  // namespace qel
