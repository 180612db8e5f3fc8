#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "app/start/Interface.h"
#include "ui/windows/WindowManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
using namespace qel;

// The base scene's interface with every window, the loading window already closed.
std::vector<WindowType> BuildWindows() {
    engine::Engine::ResetAll();
    engine::Screen::SetSize(540, 960);
    BuildBaseSceneUI();
    WindowManager::Initialization();
    WindowManager::CloseAllWindows();
    std::vector<WindowType> types;
    for (auto t : WindowManager::RegisteredTypes())
        if (t != WindowType::LoadingWindow && WindowManager::GetWindow(t)) types.push_back(t);
    return types;
}

// 1,000 windows opened and closed one after another, cycling through every kind.
void BM_OpenClose1000Windows(benchmark::State& state) {
    const auto types = BuildWindows();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const WindowType t = types[static_cast<std::size_t>(i) % types.size()];
            WindowManager::OpenWindow(t);
            WindowManager::CloseWindow(t, true);
        }
        engine::Tweens::KillAll();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_OpenClose1000Windows);

// 1,000 windows stacked (kinds repeat), then all closed at once.
void BM_Stack1000WindowsThenCloseAll(benchmark::State& state) {
    const auto types = BuildWindows();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) WindowManager::OpenWindow(types[static_cast<std::size_t>(i) % types.size()]);
        WindowManager::CloseAllWindows();
        engine::Tweens::KillAll();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Stack1000WindowsThenCloseAll);

}  // namespace
