#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "ui/widgets/CanvasFitting.h"
#include "ui/widgets/FlyResourcesAnim.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// One burst of a 5000 reward (20 icons, the most a call flies), run frame by frame from
// the call until the last icon has landed. After the first round icons come from the pool.
void BM_FlyResourcesBurst(benchmark::State& state) {
    engine::Engine::ResetAll();
    // An empty assets root: the icons' sprite lookups miss quickly instead of loading the game data.
    const auto root = std::filesystem::temp_directory_path() / ("qel-bench-widgets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    engine::Resources::SetRoot(root);
    auto* canvas = engine::CreateUIObject("MainCanvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<qel::MainCanvas>();
    qel::RegisterFlyAnimItemTemplate();

    const int count = static_cast<int>(state.range(0));
    long frames = 0;
    for (auto _ : state) {
        bool done = false;
        qel::FlyResourcesAnim::PlayFlyResourceAnim(25, count, nullptr, {270, 900, 0}, [&done] { done = true; });
        while (!done) {
            engine::Engine::Frame();
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * qel::FlyResourcesAnim::IconCount(count));
    engine::Engine::ResetAll();
    engine::Resources::ResetRoot();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_FlyResourcesBurst)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
