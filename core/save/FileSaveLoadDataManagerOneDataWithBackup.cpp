/*
 * Keeps the save store in memory as a map of key to text and writes it as one JSON file plus a
 * backup. The first access loads the map, turning to the backup when the main file lacks the
 * validity key. Two-level records are unpacked into mainKeySaves on first use and edited there,
 * then merged back as text under their main key before a write. Until that merge, a one-key Load
 * of the main key gives the older text. Save and RemoveKey change memory only; SaveAll, SaveToPath
 * and ClearAll change the files.
 */
#include "core/save/FileSaveLoadDataManagerOneDataWithBackup.h"

#include "core/analytics/MyAnalytics.h"
#include "core/save/SaveKeys.h"
#include "core/serialization/EasySerializer.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/Time.h"

#include <fmt/format.h>

#include <exception>

namespace qel {
namespace {

// The log gets the full text, the analytics event only the short code.
void Report(const std::string& code, const std::string& logText) {
    engine::Log::Error("{}", logText);
    MyAnalytics::CustomEvent("SaveError", {{"event", code}}, 0, AnalyticsCacheMergeType::None);
}
void Report(const std::string& code) { Report(code, code); }

// Seconds since 1970 on the local wall clock, as the shortest text that reads back.
std::string SaveTimeText() {
    double seconds = engine::Clock::UnixSecondsUtc() + engine::Clock::LocalOffsetSeconds();
    return fmt::format("{}", seconds);
}

// Files written by other tools may start with a UTF-8 byte-order mark; the map never does.
std::string_view WithoutBom(std::string_view text) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

struct FileRead {
    bool failed = false;
    std::string error;
    std::string text;
};

// Turns a missing result and an exception into the same failed flag, so the loader can go on to
// the backup. An empty file is not a failure.
FileRead ReadWhole(const std::string& name) {
    FileRead r;
    try {
        auto text = engine::Storage::ReadFile(name, &r.error);
        if (text) r.text = std::move(*text);
        else r.failed = true;
    } catch (const std::exception& e) {
        r.failed = true;
        r.error = e.what();
    }
    return r;
}

}  // namespace

FileSaveLoadDataManagerOneDataWithBackup::FileSaveLoadDataManagerOneDataWithBackup()
    : savePath(SAVE_FOLDER), saveBackupPath(SAVE_BACKUP_FOLDER) {}

FileSaveLoadDataManagerOneDataWithBackup::SaveMap& FileSaveLoadDataManagerOneDataWithBackup::Saves() {
    if (!allSaves) LoadAllSaves();
    return *allSaves;
}

void FileSaveLoadDataManagerOneDataWithBackup::LoadAllSaves() {
    using Des = EasyDeserializer;
    SaveMap map;
    bool mainExists = false;

    if (engine::Storage::Exists(savePath)) {
        mainExists = true;
        FileRead main = ReadWhole(savePath);
        if (main.failed) {
            Report("LoadSaveError", "LoadSaveError " + main.error);
        } else if (!main.text.empty()) {
            map = Des::Deserialize<SaveMap>(WithoutBom(main.text));
            if (map.empty()) Report("LoadSaveErrorEmpty");
        }
    }

    // An empty, unreadable or incomplete main file ends up here, since the map then lacks the
    // validity key. With no main file, as on a first run, LoadBackupSave is not reported.
    if (!ValidateSave(map)) {
        if (mainExists) Report("LoadBackupSave");
        if (engine::Storage::Exists(saveBackupPath)) {
            FileRead backup = ReadWhole(saveBackupPath);
            if (backup.failed) {
                Report("LoadSaveErrorBackup", "LoadSaveErrorBackup " + backup.error);
            } else if (!backup.text.empty()) {
                SaveMap fromBackup = Des::Deserialize<SaveMap>(WithoutBom(backup.text));
                if (fromBackup.empty()) {
                    // A backup that gives nothing must not wipe what the main file did give.
                    Report("LoadSaveErrorBackupEmpty");
                } else {
                    // The backup replaces the map whole; keys of an incomplete main file are not
                    // mixed in.
                    map = std::move(fromBackup);
                }
            }
        }
    }
    // Set even when both files gave nothing: Saves() dereferences it next, and a set value stops a
    // second read.
    allSaves = std::move(map);
}

bool FileSaveLoadDataManagerOneDataWithBackup::ValidateSave(const SaveMap& save) {
    return save.find(std::string(kSaveValidityKey)) != save.end();
}

bool FileSaveLoadDataManagerOneDataWithBackup::SaveToPath(const std::string& path) {
    try {
        // Makes a direct call write the open records too; SaveAll has already merged them once.
        MergeMainKeysToAllSave();
        std::string text = EasySerializer::Serialize(Saves());
        if (text.empty()) {
            Report("SaveErrorEmpty");
            return false;
        }
        std::string error;
        if (!engine::Storage::WriteFileAtomic(path, text, &error)) {
            Report("SaveToPathError", "SaveToPathError " + error);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Report("SaveToPathError", std::string("SaveToPathError ") + e.what());
        return false;
    }
}

void FileSaveLoadDataManagerOneDataWithBackup::MergeMainKeysToAllSave() {
    // A record that fails is reported and skipped, so the others still merge. Records stay open
    // afterwards and are written again at the next merge.
    for (auto& [mainKey, record] : mainKeySaves) {
        try {
            std::string text = EasySerializer::Serialize(record);
            if (text.empty()) {
                // Keep the record's previous text rather than store one that reads as nothing.
                Report("MergeMainKeysToAllSaveError", "MergeMainKeysToAllSaveError " + mainKey + " gave no JSON text");
                continue;
            }
            Saves()[mainKey] = std::move(text);
        } catch (const std::exception& e) {
            Report("MergeMainKeysToAllSaveError", std::string("MergeMainKeysToAllSaveError ") + e.what());
        }
    }
}

void FileSaveLoadDataManagerOneDataWithBackup::CheckMainKey(const std::string& mainKey) {
    // An open record may hold unsaved changes, so it is not read again.
    if (mainKeySaves.count(mainKey)) return;
    std::string text = Load(mainKey);
    // An absent main key gives an empty record, so callers can index mainKeySaves straight away.
    SaveMap record;
    if (!text.empty()) record = EasyDeserializer::Deserialize<SaveMap>(std::string_view(text));
    mainKeySaves.emplace(mainKey, std::move(record));
}

void FileSaveLoadDataManagerOneDataWithBackup::Save(const std::string& key, const std::string& data) {
    Saves()[key] = data;
}

void FileSaveLoadDataManagerOneDataWithBackup::Save(const std::string& mainKey, const std::string& key,
                                                    const std::string& data) {
    CheckMainKey(mainKey);
    mainKeySaves[mainKey][key] = data;
}

bool FileSaveLoadDataManagerOneDataWithBackup::Contains(const std::string& key) { return Saves().count(key) > 0; }

std::string FileSaveLoadDataManagerOneDataWithBackup::Load(const std::string& key) {
    auto& saves = Saves();
    auto it = saves.find(key);
    return it == saves.end() ? std::string() : it->second;
}

std::string FileSaveLoadDataManagerOneDataWithBackup::Load(const std::string& mainKey, const std::string& key) {
    CheckMainKey(mainKey);
    auto& record = mainKeySaves[mainKey];
    auto it = record.find(key);
    return it == record.end() ? std::string() : it->second;
}

void FileSaveLoadDataManagerOneDataWithBackup::RemoveKey(const std::string& key) {
    Saves().erase(key);
    // An open record would otherwise bring the key back at the next merge.
    mainKeySaves.erase(key);
}

void FileSaveLoadDataManagerOneDataWithBackup::RemoveKey(const std::string& mainKey, const std::string& key) {
    CheckMainKey(mainKey);
    // The record stays open, so the next merge replaces the stored text with one without this key.
    mainKeySaves[mainKey].erase(key);
}

void FileSaveLoadDataManagerOneDataWithBackup::ClearAll() {
    if (allSaves) allSaves->clear();
    mainKeySaves.clear();  // an open record would otherwise come back at the next write
    for (const std::string* name : {&savePath, &saveBackupPath}) {
        std::string error;
        if (engine::Storage::Exists(*name) && !engine::Storage::DeleteFile(*name, &error))
            engine::Log::Error("[FileSaveLoadDataManagerOneDataWithBackup] => ClearAll could not delete {}: {}", *name,
                               error);
    }
}

void FileSaveLoadDataManagerOneDataWithBackup::RemoveKeys(const std::vector<std::string>& keys) {
    for (auto& key : keys) RemoveKey(key);
}

void FileSaveLoadDataManagerOneDataWithBackup::SaveAll(bool isQuitSave) {
    // Nothing has been read, so there is nothing to write; opening a two-level record loads the
    // store, so none is missed.
    if (!allSaves) return;
    // Open two-level records count: a store holding only those is not empty.
    MergeMainKeysToAllSave();
    // Tested before the time key is added, which would make the map non-empty; a cleared store
    // thus writes no files.
    if (allSaves->empty()) return;
    std::string time = SaveTimeText();
    (*allSaves)[SAVE_TIME_KEY] = time;
    // A failed main write leaves the old backup and the time in Prefs as they were.
    if (!SaveToPath(savePath)) return;
    engine::Prefs::SetString(SAVE_TIME_KEY, time);
    if (!isQuitSave) SaveToPath(saveBackupPath);
}

}  // namespace qel
