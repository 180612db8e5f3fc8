// 1,000 sound requests in one frame, then that frame: the one-shot path (a source each,
// destroyed on game time) and the flying-resource path (cooldown and pitch ramp, so one plays).
#include "core/sound/SoundManager.h"
#include "engine/Storage.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kRequests = 1000;

// A fresh game with its own data folder, so nothing reaches the player's save.
class FreshGame {
public:
    FreshGame() {
        engine::Engine::ResetAll();
        std::string pattern = (std::filesystem::temp_directory_path() / "qel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
        engine::Storage::SetDataDir(dir_);
        qel::SoundManager::Initialization();
    }
    ~FreshGame() {
        engine::Engine::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return !dir_.empty(); }

private:
    std::filesystem::path dir_;
};

void RunRequests(benchmark::State& state, const std::string& name, const qel::SoundManager::PlayOptions& options) {
    FreshGame game;
    if (!game.ok()) {
        state.SkipWithError("no temp folder");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) benchmark::DoNotOptimize(qel::SoundManager::PlaySound(name, options));
        engine::Engine::Frame();
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

void BM_SoundThousandOneShotsInOneFrame(benchmark::State& state) {
    RunRequests(state, "PressButton", {.volume = 0.8f});
}
BENCHMARK(BM_SoundThousandOneShotsInOneFrame)->Unit(benchmark::kMillisecond);

void BM_SoundThousandPopsWithCooldownInOneFrame(benchmark::State& state) {
    RunRequests(state, "Pop2", {.volume = 0.5f, .cooldawn = 0.01f, .pitch = {0.1f, 1.0f}});
}
BENCHMARK(BM_SoundThousandPopsWithCooldownInOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
