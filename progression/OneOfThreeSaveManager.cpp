/*
 * Stores the reward chests as a list of win number and experience, plus the win number of the last
 * one claimed. A chest is waiting while its number is above that mark, so a claim only moves the
 * mark and leaves the entry in the list. Access goes through Live, which loads the record and
 * hooks the save event on first use.
 */
#include "progression/OneOfThreeSaveManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Statics.h"

#include <algorithm>

namespace qel {
namespace {
struct ChestSaveState {
    bool initialized = false;
    OneOfThreeSave save;
};
void SaveHandler() { OneOfThreeSaveManager::Save(); }
OneOfThreeSave& Live() {
    auto& s = engine::Global<ChestSaveState>();
    if (!s.initialized) {
        s.initialized = true;
        // LoadSave reaches the state directly rather than through Live, so it can run in the
        // middle of this set-up.
        OneOfThreeSaveManager::LoadSave();
        ApplicationLoader::SaveEvent().Remove(&SaveHandler);
        ApplicationLoader::SaveEvent().Add(&SaveHandler);
    }
    return s.save;
}
}  // namespace

void OneOfThreeSaveManager::SaveChest(int winsCount, float expCount) {
    auto& map = Live().WinsToExp;
    const bool known = std::any_of(map.begin(), map.end(), [&](const auto& e) { return e.Key == winsCount; });
    if (!known) map.push_back({winsCount, expCount});
}

std::optional<OrderedEntry<int, float>> OneOfThreeSaveManager::GetNextWinReward() {
    const auto& save = Live();
    // Entries stand in the order they were added, so the first one above the mark is the oldest as
    // long as win numbers rise. With chests 2, 4 and 6 and the mark at 2, this answers 4.
    for (const auto& entry : save.WinsToExp)
        if (entry.Key > save.WinsCount) return entry;
    return std::nullopt;
}

std::tuple<bool, int, float> OneOfThreeSaveManager::GetWinsToExp() {
    if (auto next = GetNextWinReward()) return {true, next->Key, next->Value};
    return {false, 0, 0.f};
}

// Also settles any chest with a lower number, so callers pass the number GetWinsToExp gave them.
void OneOfThreeSaveManager::OnClaimReward(int winsCount) { Live().WinsCount = winsCount; }

int OneOfThreeSaveManager::GetSave() { return Live().WinsCount; }

void OneOfThreeSaveManager::LoadSave() {
    auto& s = engine::Global<ChestSaveState>();
    s.save = SaveLoadDataManager::Contains(OneOfThreeSave::SaveKey)
                 ? SaveLoadDataManager::Load<OneOfThreeSave>(OneOfThreeSave::SaveKey)
                 : CreateDefaultSave();
}

void OneOfThreeSaveManager::Save() { SaveLoadDataManager::Save(OneOfThreeSave::SaveKey, Live()); }

OneOfThreeSave OneOfThreeSaveManager::CreateDefaultSave() { return OneOfThreeSave{}; }

}  // namespace qel
