#include "progression/windows/VictoryDefeatWindow.h"

#include "engine/Statics.h"
#include "ui/windows/WindowManager.h"

namespace qel {
namespace {
struct VictoryDefeatState {
    int openCount = 0;
    VictoryDefeatWindow::Opened last;
};
VictoryDefeatState& S() { return engine::Global<VictoryDefeatState>(); }
}  // namespace

void VictoryDefeatWindow::OpenWindowData(const LevelResult& levelResult) {
    auto& s = S();
    s.last.isVictory = levelResult.IsComplete;
    s.last.experience = static_cast<int>(levelResult.LevelExperience);
    s.openCount += 1;
    WindowManager::OpenWindow(WindowType::VictoryDefeatWindow);
}

int VictoryDefeatWindow::openCount() { return S().openCount; }
const VictoryDefeatWindow::Opened& VictoryDefeatWindow::lastOpened() { return S().last; }

void VictoryDefeatWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void VictoryDefeatWindow::OpenWindow() { ShowImmediately(); }

void VictoryDefeatWindow::CloseWindow() { HideImmediately(); }

}  // namespace qel
