/*
 * Records the latest level result in one shared state: each opening overwrites the victory flag
 * and the experience and adds one to the count, and the two getters read them back.
 */
#include "progression/VictoryDefeatWindow.h"

#include "engine/Statics.h"

namespace qel {
namespace {
struct WindowState {
    int openCount = 0;
    VictoryDefeatWindow::Opened last;
};
WindowState& S() { return engine::Global<WindowState>(); }
}  // namespace

void VictoryDefeatWindow::OpenWindowData(const LevelResult& levelResult) {
    auto& s = S();
    s.last.isVictory = levelResult.IsComplete;
    s.last.experience = static_cast<int>(levelResult.LevelExperience);
    s.openCount += 1;
}

int VictoryDefeatWindow::openCount() { return S().openCount; }
const VictoryDefeatWindow::Opened& VictoryDefeatWindow::lastOpened() { return S().last; }

}  // namespace qel
