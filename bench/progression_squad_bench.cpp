// BM_SquadWindowOpen100Outside: the squad window opened with 100 open units outside a squad
// of three, the first time (every outside card made from its template) and the second time
// (the cards kept and shown afresh). Manual time is the two openings together; `first_us`,
// `second_us` and `ratio` (first / second) are per opening. The goal is a ratio of 5 or more.
#include "core/save/SaveLoadDataManager.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/platform/Screen.h"
#include "progression/SquadSaveManager.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/data/SquadSave.h"
#include "progression/data/UnitUpgradeSave.h"
#include "progression/scenes/ProgressionUI.h"
#include "ui/scene/BaseSceneUI.h"
#include "ui/windows/WindowManager.h"

#include "bench/BenchDataDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kFirstUnit = 5000;
constexpr int kOutside = 100;
constexpr int kUnits = kOutside + 3;

// Unit entities, each with two abilities, its own resource and two stats.
void WriteUnits(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "Data/Entities/Personage");
    for (int i = 0; i < kUnits; ++i) {
        const int id = kFirstUnit + i;
        std::ofstream(root / "Data/Entities/Personage" / (std::to_string(id) + ".json"))
            << R"({"Entity":{"Id":)" << id << R"(,"Type":"Personage","ItemNameShort":"Unit)" << id
            << R"(","Components":[{"type":"PersonageComponentData","Abilities":[1,2],"ResourceId":)" << 9000 + i
            << R"(},{"type":"CharacteristicBoostList","Boosts":[{"CharacteristicID":1,"Value":100,"PercentValue":0},)"
            << R"({"CharacteristicID":3,"Value":50,"PercentValue":0}]}]}})";
    }
}

double OpenSquadMicros() {
    const auto start = std::chrono::steady_clock::now();
    qel::WindowManager::OpenWindow(qel::WindowType::SquadWindow);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void BM_SquadWindowOpen100Outside(benchmark::State& state) {
    qel::bench::BenchDataDir data;
    qel::bench::BenchDataDir assets;
    if (!data.ok() || !assets.ok()) return state.SkipWithError("no temp folder");
    WriteUnits(assets.path());
    double first = 0, second = 0;
    for (auto _ : state) {
        engine::Engine::ResetAll();
        engine::Storage::SetDataDir(data.path());
        engine::Resources::SetRoot(assets.path());
        qel::SaveLoadDataManager::Save(qel::SquadSave::SaveKey, R"({"PersonageIds":[5000,5001,5002]})");
        qel::SaveLoadDataManager::Save(
            qel::UnitUpgradeSave::SaveKey,
            R"({"UnitsLevel":[{"Key":5000,"Value":0},{"Key":5001,"Value":0},{"Key":5002,"Value":0}]})");
        engine::Screen::SetSize(540, 960);
        {
            engine::BuildScope scope;
            auto layers = qel::BuildBaseSceneRoot();
            qel::BuildProgressionUI(layers);
            qel::ArrangeWindows(layers.windows);
        }
        qel::WindowManager::Initialization();
        // Opened after the window's set-up, so the first opening makes their cards.
        for (int i = 3; i < kUnits; ++i) qel::UnitUpgradeManager::OpenUnit(kFirstUnit + i);
        const double once = OpenSquadMicros();
        qel::WindowManager::CloseWindow(qel::WindowType::SquadWindow, true);
        const double twice = OpenSquadMicros();
        first += once;
        second += twice;
        state.SetIterationTime((once + twice) / 1e6);
    }
    engine::Resources::ResetRoot();
    const double n = static_cast<double>(state.iterations());
    state.counters["first_us"] = first / n;
    state.counters["second_us"] = second / n;
    state.counters["ratio"] = second > 0 ? first / second : 0;
}
BENCHMARK(BM_SquadWindowOpen100Outside)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
