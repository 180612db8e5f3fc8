// The characteristic upgrade window's refresh on one wallet change, open with 30 rows:
// every row's price and button, and the resource counters (one pumps); per row. Frames run
// between changes, untimed.
#include "core/wallet/Stock.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "progression/scenes/PlayerUpgradeWindowBuilder.h"
#include "progression/upgrades/PlayerUpgradeContent.h"
#include "progression/upgrades/PlayerUpgradeWindow.h"
#include "ui/scene/BaseSceneUI.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRows = 30;

// Writes the whole data set the window needs, then points the engine at it. Each output stream is
// a temporary that closes at the end of its statement, so the files are complete before anything
// reads them. The caller deletes the returned directory.
std::filesystem::path WriteTable() {
    auto root = std::filesystem::temp_directory_path() / ("qel-upgrades-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Data/Entities/Managers");
    std::filesystem::create_directories(root / "Data/Entities/Resource");
    std::filesystem::create_directories(root / "Data/Entities/Characteristic");
    // 429 is the resource every row is priced in, while 430 and 431 are the additional ones the
    // table names from levels 0 and 20.
    for (int id : {429, 430, 431})
        std::ofstream(root / "Data/Entities/Resource" / (std::to_string(id) + ".json"))
            << R"({"Entity":{"Id":)" << id << R"(,"Type":"Resource","ItemNameShort":"r","Sprite":"R)" << id
            << R"(","Components":[]}})";
    // Ids 1 to kRows match the CharacteristicID values of the table rows built below.
    for (int id = 1; id <= kRows; ++id)
        std::ofstream(root / "Data/Entities/Characteristic" / (std::to_string(id) + ".json"))
            << R"({"Entity":{"Id":)" << id << R"(,"Type":"Characteristic","ItemNameShort":"c","Sprite":"C)" << id
            << R"(","Components":[{"type":"CharacteristicInfo","IsPercent":true}]}})";
    std::string rows;
    // The comma goes before every row but the first, which keeps the array valid JSON.
    for (int i = 1; i <= kRows; ++i)
        rows += (i > 1 ? "," : "") + std::string(R"({"CharacteristicID":)") + std::to_string(i) +
                R"(,"ResourceType":429,"DefaultValueByLevel":0.5,"DefaultCostByLevel":10,"Overrides":[{"FromLevel":10,"ValueByLevel":1,"CostByLevel":20}]})";
    std::ofstream(root / "Data/Entities/Managers/m.json")
        << R"({"NameShort":"m","ManagerData":{"type":"PlayerUpgradeManageData","CharacteristicsData":[)" << rows
        << R"(],"additionalResourceData":{"StartFromLevel":5,"EveryLevelPeriodCostAdditional":5,"CostMultiplierPerPeriodInTier":2,"DefaultCostCount":3,"NeedResourceOnlevel":[{"x":0,"y":430},{"x":20,"y":431}]}}})";
    engine::Engine::ResetAll();
    // The save directory lies under the same root, so removing the root clears it too.
    engine::Storage::SetDataDir(root / "save");
    engine::Resources::SetRoot(root);
    return root;
}

void BM_UpgradeWindowWalletRefresh(benchmark::State& state) {
    const auto root = WriteTable();
    qel::PlayerUpgradeWindow* window = nullptr;
    {
        // The scope closes before the window is initialized and opened.
        engine::BuildScope scope;
        auto layers = qel::BuildBaseSceneRoot();
        window = qel::PlayerUpgradeWindowBuilder::BuildPlayerUpgradeWindow(layers.windows);
    }
    window->Initialization(qel::WindowType::PlayerUpgradeWindow);
    window->OpenWindow();
    // Runs one frame up front, so the work of opening stays out of the first timed change.
    engine::Engine::Frame();
    for (auto _ : state) {
        // Adds to the resource that prices all rows, so one change concerns each of them.
        qel::Stock::Add(429, 1, qel::AnalResType::None);
        // A frame between changes, as in play: the counter's pump tween is retired there.
        state.PauseTiming();
        engine::Engine::Frame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    // Read from the window itself, so a table that failed to load shows up as a count other than
    // 30.
    state.counters["rows"] = static_cast<double>(window->content->items.size());
    // The engine is reset before the files it was pointed at are deleted.
    engine::Engine::ResetAll();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_UpgradeWindowWalletRefresh);

}  // namespace
