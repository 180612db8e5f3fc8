// The quest chain's costs: one completion check of a kill quest that sums its marked
// enemies over 100, 1,000 and 10,000 registered targets; and one frame in which 1,000
// wallet additions reach the quest manager while 1,000 quest zones poll.
#include "combat/health/IQuestTarget.h"
#include "core/wallet/Stock.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "progression/QuestManager.h"
#include "progression/QuestTarget.h"
#include "progression/QuestZoneTarget.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Can always complete but reports a value of 0, so summing marks brings the quest no nearer its
// Count and the same check can be repeated.
class Mark : public engine::Component, public qel::IQuestTarget {
public:
    float GetEventValue(const std::string&) const override { return 0.f; }
    bool CanComplete(const std::string&) const override { return true; }
};

// Writes a one-quest chain and points the engine at it. The argument is spliced in after
// "QuestId":1, so it must be a non-empty run of JSON fields without outer braces or a trailing
// comma. The caller removes the returned folder.
std::filesystem::path WriteChain(const std::string& quest) {
    // The process id keeps parallel runs apart, but both benchmarks of one run share the path,
    // hence the removal before writing.
    auto root = std::filesystem::temp_directory_path() / ("qel-quests-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Data/Entities/Quest");
    std::filesystem::create_directories(root / "Data/Entities/Managers");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the engine is given its root.
    std::ofstream(root / "Data/Entities/Quest/q.json")
        << R"({"Entity":{"Id":9001,"Type":"Quest","ItemNameShort":"q","Components":[{"type":"QuestData","QuestId":1,)"
        << quest << "}]}}";
    std::ofstream(root / "Data/Entities/Managers/m.json")
        << R"({"NameShort":"m","ManagerData":{"type":"QuestManagerData","QuestsHolders":[{"WorldId":0,"Quests":[9001]}]}})";
    engine::Engine::ResetAll();
    engine::Storage::SetDataDir(root / "save");
    engine::Resources::SetRoot(root);
    return root;
}

void BM_CheckQuestCompleteSumKill(benchmark::State& state) {
    const auto root = WriteChain(
        R"("Count":1000000,"AutoComplete":true,"CountingType":"Sum","QuestEvents":{"FirstName":"Enemy","SecondName":"0","UniqueName":"","EventName":"Kill"})");
    const int targets = static_cast<int>(state.range(0));
    for (int i = 0; i < targets; ++i) {
        auto* go = engine::GameObject::Create("Enemy");
        go->AddComponent<Mark>();
        auto* t = go->AddComponent<qel::QuestTarget>();
        t->FirstName = "Enemy";
        t->Register();
    }
    for (auto _ : state) qel::QuestManager::CheckQuestComplete();
    // An item is one target, so a steady items rate across the three sizes means the check's cost
    // grows linearly.
    state.SetItemsProcessed(state.iterations() * targets);
    engine::Engine::ResetAll();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_CheckQuestCompleteSumKill)->Arg(100)->Arg(1000)->Arg(10000);

void BM_FrameWalletEventsAndZones(benchmark::State& state) {
    // At 1,000 additions of 1 a frame, a count of 2,000,000,000 takes two million frames, so the
    // quest stays open throughout. The number still fits a 32-bit int.
    const auto root = WriteChain(
        R"("Count":2000000000,"QuestEvents":{"FirstName":"Stock","SecondName":"25","UniqueName":"","EventName":"Collect"})");
    qel::QuestManager::Initialization();
    for (int i = 0; i < 1000; ++i) {
        auto* go = engine::GameObject::Create("Zone");
        go->AddComponent<qel::QuestZoneTarget>()->alwaysActive = true;
        // The quest asks for second name "25", so the zones add polling work without being its
        // target.
        go->AddComponent<qel::QuestTarget>()->SecondName = "1";
    }
    // An untimed frame first, so that the new objects' first-frame work stays out of the loop.
    engine::Engine::Frame();
    for (auto _ : state) {
        // Id 25 has to match the quest's SecondName.
        for (int i = 0; i < 1000; ++i) qel::Stock::Add(25, 1, qel::AnalResType::None);
        engine::Engine::Frame();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::Engine::ResetAll();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_FrameWalletEventsAndZones);

}  // namespace
