#pragma once
// The backend behind SaveLoadDataManager: a map of key to text that it can write to disk.
#include <string>
#include <vector>

namespace qel {

class ISaveLoadDataManager {
public:
    virtual ~ISaveLoadDataManager() = default;

    virtual void Save(const std::string& key, const std::string& data) = 0;
    // Two-level record: `key` inside the map stored under `mainKey`.
    virtual void Save(const std::string& mainKey, const std::string& key, const std::string& data) = 0;
    virtual bool Contains(const std::string& key) = 0;
    // The empty text when absent.
    virtual std::string Load(const std::string& key) = 0;
    virtual std::string Load(const std::string& mainKey, const std::string& key) = 0;
    virtual void RemoveKey(const std::string& key) = 0;
    virtual void RemoveKey(const std::string& mainKey, const std::string& key) = 0;
    // Everything goes, files included.
    virtual void ClearAll() = 0;
    virtual void RemoveKeys(const std::vector<std::string>& keys) = 0;
    // A quit save writes the main file only.
    virtual void SaveAll(bool isQuitSave) = 0;
};

}  // namespace qel
