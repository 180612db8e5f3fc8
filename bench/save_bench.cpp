// SaveAll of a store the size of a played-in save: every fixed key holds a record text.
#include "core/save/SaveKeys.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Statics.h"
#include "engine/Storage.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A record text like the inventory's: a list of items, JSON with quotes to escape in the file.
std::string RecordText(size_t index) {
    const size_t items = 4 + (index * 7) % 60;  // a few hundred bytes up to a few kB
    std::string text = "{\"items\":[";
    for (size_t i = 0; i < items; ++i) {
        if (i) text += ',';
        text += fmt::format(R"({{"uid":{},"id":{},"level":{},"count":{},"progress":{}}})", 1000 + i, 2000 + index * 10 + i,
                            1 + i % 9, 1 + i % 3, 0.25 * static_cast<double>(i % 4));
    }
    text += "],\"name\":\"Sq\\u00e9ad\"}";
    return text;
}

void FillStore() {
    for (size_t i = 0; i < qel::SaveKeys.size(); ++i)
        qel::SaveLoadDataManager::Save(std::string(qel::SaveKeys[i]), RecordText(i));
}

void BM_SaveAll(benchmark::State& state) {
    const bool isQuitSave = state.range(0) != 0;
    std::string pattern = (std::filesystem::temp_directory_path() / "qel-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    engine::ResetStatics();
    engine::Storage::SetDataDir(pattern);
    FillStore();
    for (auto _ : state) qel::SaveLoadDataManager::SaveAll(isQuitSave);
    const auto fileSize = engine::Storage::ReadFile("QelSave.json").value_or("").size();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileSize) * (isQuitSave ? 1 : 2));
    engine::ResetStatics();
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SaveAll)->ArgName("quit")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
