#pragma once
// The save store's file backend: the whole store as one JSON object in the main save file,
// with a backup written by the autosave pass and used when the main file is broken or incomplete.
#include "core/save/ISaveLoadDataManager.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class FileSaveLoadDataManagerOneDataWithBackup : public ISaveLoadDataManager {
public:
    using SaveMap = std::map<std::string, std::string>;

    static constexpr const char* SAVE_FOLDER = "QelSave.json";
    static constexpr const char* SAVE_BACKUP_FOLDER = "QelSaveBackup.json";
    static constexpr const char* SAVE_TIME_KEY = "SaveTime";

    FileSaveLoadDataManagerOneDataWithBackup();

    void Save(const std::string& key, const std::string& data) override;
    void Save(const std::string& mainKey, const std::string& key, const std::string& data) override;
    bool Contains(const std::string& key) override;
    std::string Load(const std::string& key) override;
    std::string Load(const std::string& mainKey, const std::string& key) override;
    void RemoveKey(const std::string& key) override;
    void RemoveKey(const std::string& mainKey, const std::string& key) override;
    void ClearAll() override;
    void RemoveKeys(const std::vector<std::string>& keys) override;
    void SaveAll(bool isQuitSave) override;

    // Reads the main file, falling back to the backup; always ends with a usable map.
    void LoadAllSaves();
    static bool ValidateSave(const SaveMap& save);
    // Writes the map to one file of the data folder, atomically.
    bool SaveToPath(const std::string& path);
    void MergeMainKeysToAllSave();
    void CheckMainKey(const std::string& mainKey);

    // Nothing until the files have been read.
    const std::optional<SaveMap>& AllSaves() const { return allSaves; }

private:
    SaveMap& Saves();

    std::optional<SaveMap> allSaves;
    std::map<std::string, SaveMap> mainKeySaves;
    std::string savePath;
    std::string saveBackupPath;
};

}  // namespace qel
