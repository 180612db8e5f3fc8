#include "progression/UnitUpgradeSaveManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "progression/data/UnitUpgradeSave.h"

#include <algorithm>

namespace qel {
namespace {
struct UnitSaveState {
    bool initialized = false;
    UnitUpgradeSave save;
};
UnitSaveState& S() { return engine::Global<UnitSaveState>(); }

UnitUpgradeSave& Live() {
    UnitUpgradeSaveManager::Init();
    return S().save;
}

OrderedEntry<int, int>* Find(int id) {
    auto& units = Live().UnitsLevel;
    auto it = std::find_if(units.begin(), units.end(), [id](const auto& e) { return e.Key == id; });
    return it == units.end() ? nullptr : &*it;
}

void SaveHandler() { UnitUpgradeSaveManager::Save(); }
}  // namespace

void UnitUpgradeSaveManager::Init() {
    auto& s = S();
    if (s.initialized) return;
    s.initialized = true;
    LoadSave();
    ApplicationLoader::SaveEvent().Remove(&SaveHandler);
    ApplicationLoader::SaveEvent().Add(&SaveHandler);
}

void UnitUpgradeSaveManager::LoadSave() {
    const std::string key = UnitUpgradeSave::SaveKey;
    auto save = SaveLoadDataManager::Load<UnitUpgradeSave>(key);
    // Unit 168 is open from the first start and never closes, so a record without units
    // (absent, unreadable or emptied) is no squad anyone can play: start again from the default.
    if (save.UnitsLevel.empty()) {
        CreateDefaultSave();
        return;
    }
    RestoreTextOrder(SaveLoadDataManager::Load(key), save.UnitsLevel);
    S().save = std::move(save);
}

const OrderedMap<int, int>& UnitUpgradeSaveManager::CreateDefaultSave() {
    S().save = UnitUpgradeSave{{{kFirstUnitId, 0}}};
    return S().save.UnitsLevel;
}

void UnitUpgradeSaveManager::Save() { SaveLoadDataManager::Save(UnitUpgradeSave::SaveKey, S().save); }

const OrderedMap<int, int>& UnitUpgradeSaveManager::GetSave() { return Live().UnitsLevel; }

int UnitUpgradeSaveManager::GetSave(int id) {
    if (auto* e = Find(id)) return e->Value;
    engine::Log::Error("[UnitUpgradeSaveManager] => GetSave. save doesn't contains id: {0}", id);
    return 0;
}

bool UnitUpgradeSaveManager::Contains(int id) { return Find(id) != nullptr; }

void UnitUpgradeSaveManager::OpenUnit(int id) {
    // Each open unit is listed once; a second entry would shadow or split its level.
    if (!Contains(id)) Live().UnitsLevel.push_back({id, 0});
}

void UnitUpgradeSaveManager::UpgradeLevel(int id) {
    if (!Contains(id)) OpenUnit(id);
    ++Find(id)->Value;
}

}  // namespace qel
