// The item store at scale, on the shipped equipment data. BM_MergeAll merges every triple
// of a store of N items spread over every armour entity, a few of them worn; its time per
// held item should stay flat from 300 to 3,000 items. BM_InventorySort, BM_InventorySave
// and BM_InventoryReload are the display sort, the record's text and its reading back for
// a 3,000-item store, per item.
//
// The bag benchmarks follow below.
#include "core/data/EntitiesDataManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "inventory/InventoryEquipmentManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/MergeManager.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "inventory/scenes/InventoryUI.h"
#include "inventory/windows/BagItemPanel.h"
#include "inventory/windows/InventoryEquipmentContent.h"
#include "inventory/windows/InventoryItem.h"
#include "inventory/windows/InventoryWindow.h"
#include "engine/render/UiDrawBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UI.h"
#include "engine/platform/Screen.h"
#include "ui/scene/BaseSceneUI.h"
#include "ui/windows/WindowManager.h"

#include "bench/BenchDataDir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using qel::InventoryManager;
using qel::InventoryWindow;

using qel::bench::BenchDataDir;

// A fresh game whose store holds `count` items over every non-weapon equipment entity, in
// turn, with the first unit wearing the first few.
void FillStore(const BenchDataDir& dir, int count) {
    engine::Engine::ResetAll();
    engine::Storage::SetDataDir(dir.path());
    qel::SoundManager::Initialization();
    InventoryManager::Initialization();
    qel::InventoryEquipmentManager::Init();
    std::vector<int> armour;
    const auto equipment = qel::EntitiesDataManager::GetEntitiesByType(qel::EntityType::Equipment).value();
    for (const auto& e : equipment)
        if (qel::EntitiesDataManager::GetComponent<qel::EquipmentTypeComponent>(e).Type != qel::EquipmentType::Weapon)
            armour.push_back(e->Id);
    for (int i = 0; i < count; ++i) InventoryManager::Add(armour[i % armour.size()], i % 4);
    int worn = 0;
    for (const auto& [uniqueId, item] : InventoryManager::GetInventoryItems()) {
        if (worn == 5) break;
        qel::UnitInventoryEquipmentManager::EquipItem(168, uniqueId,
                                                      qel::EntitiesDataManager::GetComponent<qel::EquipmentTypeComponent>(item.Id).Type);
        ++worn;
    }
}

void BM_MergeAll(benchmark::State& state) {
    BenchDataDir dir;
    if (!dir.ok()) {
        state.SkipWithError("no temp folder");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FillStore(dir, count);
        state.ResumeTiming();
        qel::MergeManager::MergeAll();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MergeAll)->Arg(300)->Arg(3000)->Iterations(20)->Unit(benchmark::kMillisecond);

constexpr int kStore = 3000;

bool StoreReady(benchmark::State& state, const BenchDataDir& dir) {
    if (!dir.ok()) {
        state.SkipWithError("no temp folder");
        return false;
    }
    FillStore(dir, kStore);
    return true;
}

void BM_InventorySort(benchmark::State& state) {
    BenchDataDir dir;
    if (!StoreReady(state, dir)) return;
    InventoryManager::Save();
    const std::string added = qel::SaveLoadDataManager::Load(InventoryManager::kSaveKey);
    for (auto _ : state) {
        state.PauseTiming();
        // Back to the order of adding, as a fresh start reads it.
        qel::SaveLoadDataManager::Save(InventoryManager::kSaveKey, added);
        InventoryManager::Initialization();
        state.ResumeTiming();
        InventoryManager::SortedInventoryItems();
    }
    state.SetItemsProcessed(state.iterations() * kStore);
}
BENCHMARK(BM_InventorySort)->Unit(benchmark::kMicrosecond);

void BM_InventorySave(benchmark::State& state) {
    BenchDataDir dir;
    if (!StoreReady(state, dir)) return;
    for (auto _ : state) InventoryManager::Save();
    state.SetItemsProcessed(state.iterations() * kStore);
}
BENCHMARK(BM_InventorySave)->Unit(benchmark::kMicrosecond);

void BM_InventoryReload(benchmark::State& state) {
    BenchDataDir dir;
    if (!StoreReady(state, dir)) return;
    InventoryManager::Save();
    for (auto _ : state)
        benchmark::DoNotOptimize(qel::SaveLoadDataManager::Load<qel::InventorySave>(InventoryManager::kSaveKey));
    state.SetItemsProcessed(state.iterations() * kStore);
}
BENCHMARK(BM_InventoryReload)->Unit(benchmark::kMicrosecond);

// The inventory window's bag over a store of N items no unit wears: BM_InventoryBagFirstBuild
// makes every tile (the list starts empty each time), BM_InventoryBagRefresh redraws tiles
// that already exist; both per tile, at 50 and 500 items. BM_InventoryWindowLayoutAndDraw is
// one layout pass and the draw list of the open window with 500 tiles.
InventoryWindow* OpenBag(const BenchDataDir& dir, int count) {
    FillStore(dir, count);
    // Nobody wears anything: every item has a tile.
    qel::UnitInventoryEquipmentManager::UnequipAll(168);
    engine::Screen::SetSize(540, 960);
    {
        engine::BuildScope scope;
        auto layers = qel::BuildBaseSceneRoot();
        qel::BuildInventoryUI(layers);
        qel::ArrangeWindows(layers.windows);
    }
    qel::WindowManager::Initialization();
    InventoryWindow::OpenWindowData(168);
    return qel::WindowManager::GetWindow<InventoryWindow>(qel::WindowType::InventoryWindow);
}

qel::InventoryEquipmentContent* BagOf(InventoryWindow* window) {
    return dynamic_cast<qel::InventoryEquipmentContent*>(window->bagItemPanel->wContent.get());
}

void BM_InventoryBagFirstBuild(benchmark::State& state) {
    BenchDataDir dir;
    if (!dir.ok()) return state.SkipWithError("no temp folder");
    const int count = static_cast<int>(state.range(0));
    auto* bag = BagOf(OpenBag(dir, count));
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& tile : bag->items)
            if (tile) engine::DestroyImmediate(tile->gameObject());
        bag->items.clear();
        state.ResumeTiming();
        bag->UpdateItems(qel::EquipmentType::None, false);
    }
    state.counters["tiles"] = static_cast<double>(bag->ActiveCount());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_InventoryBagFirstBuild)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_InventoryBagRefresh(benchmark::State& state) {
    BenchDataDir dir;
    if (!dir.ok()) return state.SkipWithError("no temp folder");
    const int count = static_cast<int>(state.range(0));
    auto* bag = BagOf(OpenBag(dir, count));
    for (auto _ : state) bag->UpdateItems(qel::EquipmentType::None, false);
    state.counters["tiles"] = static_cast<double>(bag->ActiveCount());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_InventoryBagRefresh)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_InventoryWindowLayoutAndDraw(benchmark::State& state) {
    BenchDataDir dir;
    if (!dir.ok()) return state.SkipWithError("no temp folder");
    auto* window = OpenBag(dir, 500);
    engine::Engine::RunSeconds(0.4);  // the window's fade is over
    auto* root = engine::RectOf(window->gameObject());
    std::size_t commands = 0;
    for (auto _ : state) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
        engine::Canvas::ForceUpdateCanvases();
        auto list = engine::render::BuildUiDrawList();
        commands = list.commands.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_InventoryWindowLayoutAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
