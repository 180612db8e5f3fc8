/*
 * Static front over one shared backend, which takes the saves, the removals and the loads that no
 * override answers. A finished sync may leave a map of overrides that sits in front of plain-key
 * loads. SyncSave only stores a callback; OnSyncComplete installs the new overrides first and then
 * runs it, so the callback already loads the synced values.
 */
#include "core/save/SaveLoadDataManager.h"

#include "core/save/FileSaveLoadDataManagerOneDataWithBackup.h"
#include "core/save/SaveKeys.h"
#include "engine/Statics.h"

#include <set>

namespace qel {
namespace {
struct SaveStoreState {
    std::unique_ptr<ISaveLoadDataManager> dataSaver;
    SaveLoadDataManager::OverrideMap overridedSaves;
    std::function<void()> onComplete;
};
SaveStoreState& S() { return engine::Global<SaveStoreState>(); }
}  // namespace

ISaveLoadDataManager& SaveLoadDataManager::DataSaver() {
    auto& s = S();
    if (!s.dataSaver) s.dataSaver = std::make_unique<FileSaveLoadDataManagerOneDataWithBackup>();
    return *s.dataSaver;
}

void SaveLoadDataManager::Save(const std::string& key, const std::string& data) { DataSaver().Save(key, data); }

void SaveLoadDataManager::Save(const std::string& mainKey, const std::string& key, const std::string& data) {
    if (mainKey.empty()) Save(key, data);
    else DataSaver().Save(mainKey, key, data);
}

std::string SaveLoadDataManager::Load(const std::string& key) {
    // An overridden key hides whatever the backend holds, later saves included, until
    // OnSyncComplete replaces the map. Loads with a non-empty mainKey do not look here.
    auto& overrides = S().overridedSaves;
    auto it = overrides.find(key);
    if (it != overrides.end()) return json::Print(it->second);
    return DataSaver().Load(key);
}

std::string SaveLoadDataManager::Load(const std::string& mainKey, const std::string& key) {
    if (mainKey.empty()) return Load(key);
    return DataSaver().Load(mainKey, key);
}

bool SaveLoadDataManager::Contains(const std::string& key) { return DataSaver().Contains(key); }

void SaveLoadDataManager::RemoveKey(const std::string& key) { DataSaver().RemoveKey(key); }

void SaveLoadDataManager::ClearAll() { DataSaver().ClearAll(); }

void SaveLoadDataManager::SaveAll(bool isQuitSave) { DataSaver().SaveAll(isQuitSave); }

void SaveLoadDataManager::KostulKeySave(const std::string& key) {
    const std::string setKey(kKostulSaveKeysKey);
    // An absent set loads as an empty one, and adding a key twice leaves it unchanged.
    auto keys = Load<std::set<std::string>>(setKey);
    keys.insert(key);
    Save(setKey, keys);
}

// One callback is held at a time: a second call before completion replaces the first.
void SaveLoadDataManager::SyncSave(std::function<void()> onComplete) { S().onComplete = std::move(onComplete); }

void SaveLoadDataManager::OnSyncComplete(std::optional<OverrideMap> saveData) {
    auto& s = S();
    // Without save data the earlier overrides are dropped, so loads read the backend again.
    s.overridedSaves = saveData ? std::move(*saveData) : OverrideMap{};
    // Taken out first so a callback that asks for the next sync keeps its own callback.
    auto callback = std::move(s.onComplete);
    s.onComplete = nullptr;
    if (callback) callback();
}

}  // namespace qel
