/*
 * Checks how saved data gets to and from two JSON files, a main one and a backup, and what happens
 * when either is missing, broken or cannot be written. Most tests go through SaveLoadDataManager,
 * and the last two use a backend directly. Files are read on first use of the store, so a test
 * writes its files before the first Load or Save. Saves change the store in memory, and SaveAll
 * writes it out: with true the main file alone, with false the backup as well. Restart, or a
 * second backend, plays the part of a later run that sees just what reached the disk.
 */
#include "core/save/FileSaveLoadDataManagerOneDataWithBackup.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "save/SaveTestSupport.h"

#include <nlohmann/json.hpp>

namespace qel::test {
namespace {

using Backend = FileSaveLoadDataManagerOneDataWithBackup;
constexpr const char* kMain = "QelSave.json";
constexpr const char* kBackup = "QelSaveBackup.json";

// Files in the shape the game has always written: an object of strings, records escaped inside.
const std::string kValidMain = R"({"QuestManagerSave":"[]","Origin":"main","StockSave":"{\"gold\":5}"})";
const std::string kValidBackup = R"({"QuestManagerSave":"[]","Origin":"backup"})";
// The two files without "QuestManagerSave" parse well but lack the key that marks a save as
// complete, so the loader looks for something better.
const std::string kNoMarkerMain = R"({"Origin":"main-partial"})";
const std::string kNoMarkerBackup = R"({"Origin":"backup-partial"})";
// Cut off in the middle of a value, so it has the marker in its text but does not parse.
const std::string kBroken = R"({"QuestManagerSave":"[]","Origin":)";

// One state of the disk and what loading must make of it. An absent file and an empty one are
// different cases, so the contents are optional. The errors are compared in the order they were
// reported.
struct LoadCase {
    const char* name;
    std::optional<std::string> main;    // nothing: no file
    std::optional<std::string> backup;  // nothing: no file
    std::string origin;                 // "" when the store starts empty
    std::vector<std::string> errors;
};

// The main file wins when it parses and has the marker. Otherwise the backup is tried, and it wins
// if it gives any data, marker or not; if it gives none, whatever the main file held is kept.
// LoadBackupSave is reported when a main file exists but is passed over, even if no backup is
// there. A missing main file is no error, so FirstRun and BackupOnly report nothing.
const LoadCase kLoadCases[] = {
    {"FirstRun", std::nullopt, std::nullopt, "", {}},
    {"ValidMainWins", kValidMain, kValidBackup, "main", {}},
    {"EmptyMainFile", "", kValidBackup, "backup", {"LoadBackupSave"}},
    {"MainNotJson", kBroken, kValidBackup, "backup", {"LoadSaveErrorEmpty", "LoadBackupSave"}},
    {"MainEmptyObject", "{}", kValidBackup, "backup", {"LoadSaveErrorEmpty", "LoadBackupSave"}},
    {"BackupOnly", std::nullopt, kValidBackup, "backup", {}},
    {"NoMarkerNoBackup", kNoMarkerMain, std::nullopt, "main-partial", {"LoadBackupSave"}},
    {"NoMarkerEmptyBackupFile", kNoMarkerMain, "", "main-partial", {"LoadBackupSave"}},
    {"NoMarkerBackupWins", kNoMarkerMain, kValidBackup, "backup", {"LoadBackupSave"}},
    {"IncompleteBackupStillWins", kNoMarkerMain, kNoMarkerBackup, "backup-partial", {"LoadBackupSave"}},
    {"BothBroken", kBroken, kBroken, "", {"LoadSaveErrorEmpty", "LoadBackupSave", "LoadSaveErrorBackupEmpty"}},
    // A broken backup gives nothing, so it must not throw away what the main file gave.
    {"BrokenBackupKeepsMain", kNoMarkerMain, "not json", "main-partial", {"LoadBackupSave", "LoadSaveErrorBackupEmpty"}},
    {"MainWithBom", "\xEF\xBB\xBF" + kValidMain, std::nullopt, "main", {}},
};

class SaveFileLoadTest : public DataDirTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SaveFileLoadTest, PicksMapAndReportsErrors) {
    const LoadCase& c = GetParam();
    // An empty string still creates a file of zero bytes; no file is written when there is no
    // value.
    if (c.main) WriteRaw(kMain, *c.main);
    if (c.backup) WriteRaw(kBackup, *c.backup);

    // This first Load is what reads the files. "Origin" names the file the data came from, and an
    // absent key reads as an empty string, which is how an empty store shows.
    EXPECT_EQ(SaveLoadDataManager::Load("Origin"), c.origin);
    EXPECT_EQ(SaveErrors(), c.errors);
    for (auto& e : MyAnalytics::SentEvents()) EXPECT_EQ(e.value, 0.0f);
    // Loading never touches the files.
    EXPECT_EQ(ReadRaw(kMain), c.main);
    EXPECT_EQ(ReadRaw(kBackup), c.backup);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SaveFileLoadTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

using SaveFileBackendTest = DataDirTest;

TEST_F(SaveFileBackendTest, UnreadableMainReportsTheFailureAndUsesBackup) {
    // A directory under the name of the main file exists but cannot be read as a file. This fails
    // for any user, whereas taking away read permission would not stop root.
    std::filesystem::create_directory(PathOf(kMain));
    WriteRaw(kBackup, kValidBackup);
    engine::LogCapture log;

    EXPECT_EQ(SaveLoadDataManager::Load("Origin"), "backup");
    EXPECT_EQ(SaveErrors(), (std::vector<std::string>{"LoadSaveError", "LoadBackupSave"}));
    // The log line carries the system's own reason after the error name, while the reported event
    // has the name alone.
    EXPECT_TRUE(log.Contains("LoadSaveError Is a directory"));
}

TEST_F(SaveFileBackendTest, OriginalFileShapeReadsRecordsAndEscapes) {
    WriteRaw(kMain, R"({"QuestManagerSave":"[]","StockSave":"{\"gold\":5}","LanguageKey":"\u0420\u0443","SaveVersion":"2"})");

    EXPECT_EQ(SaveLoadDataManager::Load("StockSave"), R"({"gold":5})");
    EXPECT_EQ(SaveLoadDataManager::Load("LanguageKey"), "\xD0\xA0\xD1\x83");
    EXPECT_EQ(SaveLoadDataManager::Load<int>("SaveVersion"), 2);
    EXPECT_TRUE(SaveErrors().empty());
}

TEST_F(SaveFileBackendTest, WrittenFileIsAsciiObjectOfStringsWithSaveTime) {
    // Both time sources are fixed, so the saved time is known: 1700000000.25 + 3600 =
    // 1700003600.25 in local time. A quarter is exact in binary, so the text can be compared to
    // the last digit.
    engine::Clock::SetUnixSecondsSource([] { return 1700000000.25; });
    engine::Clock::SetLocalOffsetSource([] { return 3600.0; });
    SaveLoadDataManager::Save("QuestManagerSave", "[]");
    SaveLoadDataManager::Save("SaveVersion", 2);
    SaveLoadDataManager::Save("StockSave", R"({"gold":5})");
    SaveLoadDataManager::Save("LanguageKey", "\xD0\xA0\xD1\x83");

    SaveLoadDataManager::SaveAll(true);

    auto text = ReadRaw(kMain);
    ASSERT_TRUE(text);
    // The loop variable is unsigned because plain char may be signed; bytes from 128 up would then
    // be negative and pass the check.
    for (unsigned char ch : *text) EXPECT_LT(ch, 128);
    auto file = nlohmann::json::parse(*text);
    ASSERT_TRUE(file.is_object());
    for (auto& [k, v] : file.items()) EXPECT_TRUE(v.is_string()) << k;
    // Numbers are stored as text too, so the int 2 is read back from the file as "2".
    EXPECT_EQ(file["SaveVersion"], "2");
    EXPECT_EQ(file["StockSave"], R"({"gold":5})");
    EXPECT_EQ(file["SaveTime"], "1700003600.25");
    EXPECT_EQ(engine::Prefs::GetString("SaveTime"), "1700003600.25");

    // And a later run reads back exactly what was stored.
    Restart();
    EXPECT_EQ(SaveLoadDataManager::Load("LanguageKey"), "\xD0\xA0\xD1\x83");
    EXPECT_EQ(SaveLoadDataManager::Load("StockSave"), R"({"gold":5})");
    EXPECT_TRUE(SaveErrors().empty());
}

TEST_F(SaveFileBackendTest, QuitSaveLeavesBackupAloneAutosaveWritesBoth) {
    WriteRaw(kBackup, kValidBackup);
    SaveLoadDataManager::Save("QuestManagerSave", "[]");
    SaveLoadDataManager::Save("Origin", "now");

    SaveLoadDataManager::SaveAll(true);
    // The backup must stay byte for byte as it was, so a quit save that goes wrong cannot harm
    // both copies.
    EXPECT_EQ(ReadRaw(kBackup), kValidBackup);
    auto main = ReadRaw(kMain);
    ASSERT_TRUE(main);
    EXPECT_EQ(nlohmann::json::parse(*main)["Origin"], "now");

    SaveLoadDataManager::SaveAll(false);
    EXPECT_EQ(ReadRaw(kBackup), ReadRaw(kMain));
    EXPECT_TRUE(SaveErrors().empty());
}

TEST_F(SaveFileBackendTest, StrayTempFileFromCrashedWriteIsHarmless) {
    // A write that died before its rename leaves the temp file and the previous main file.
    WriteRaw(kMain, kValidMain);
    // Half a record, as an interrupted write would leave it. Loading looks at the real name alone
    // and so never parses this.
    WriteRaw(engine::Storage::TempNameFor(kMain), R"({"QuestManagerSave":"[]","Or)");

    EXPECT_EQ(SaveLoadDataManager::Load("Origin"), "main");
    EXPECT_TRUE(SaveErrors().empty());

    SaveLoadDataManager::Save("Origin", "next");
    SaveLoadDataManager::SaveAll(true);
    // The next save writes over the stray file and renames it to the main name, which leaves no
    // temp file behind.
    EXPECT_FALSE(Has(engine::Storage::TempNameFor(kMain)));
    Restart();
    EXPECT_EQ(SaveLoadDataManager::Load("Origin"), "next");
}

class SaveFileWriteFaultTest : public DataDirTest, public ::testing::WithParamInterface<engine::Storage::WriteStep> {};

TEST_P(SaveFileWriteFaultTest, FailedWriteKeepsPreviousFilesAndReports) {
    WriteRaw(kMain, kValidMain);
    WriteRaw(kBackup, kValidBackup);
    SaveLoadDataManager::Save("Origin", "lost");
    const auto step = GetParam();
    // Returning true makes the write fail at that step. The file name is ignored here, so the main
    // file, which is written first, is the one that fails.
    engine::Storage::SetWriteFault([step](engine::Storage::WriteStep s, std::string_view) { return s == step; });
    engine::LogCapture log;

    SaveLoadDataManager::SaveAll(false);

    EXPECT_EQ(ReadRaw(kMain), kValidMain);
    EXPECT_EQ(ReadRaw(kBackup), kValidBackup);  // the backup is not tried after a failed main write
    // The temp file is cleaned up whichever step failed, including a rename that fails after all
    // the data was written.
    EXPECT_FALSE(Has(engine::Storage::TempNameFor(kMain)));
    // One error and not two, because the save ends with the main file.
    EXPECT_EQ(SaveErrors(), std::vector<std::string>{"SaveToPathError"});
    EXPECT_TRUE(log.Contains("SaveToPathError "));
    // The save time is noted after the main file has been written, so a failed save must not leave
    // one.
    EXPECT_FALSE(engine::Prefs::HasKey("SaveTime"));

    // The store still holds the change, so the next save that works writes it.
    engine::Storage::SetWriteFault(nullptr);
    // Nothing is saved to the store again before this call: "lost" is still there from before the
    // failure.
    SaveLoadDataManager::SaveAll(true);
    Restart();
    EXPECT_EQ(SaveLoadDataManager::Load("Origin"), "lost");
}

// Create, write, sync and rename are the places where a write can be made to fail, and a failure
// at any of them must look the same from outside.
INSTANTIATE_TEST_SUITE_P(Steps, SaveFileWriteFaultTest,
                         ::testing::Values(engine::Storage::WriteStep::Create, engine::Storage::WriteStep::Write,
                                           engine::Storage::WriteStep::Sync, engine::Storage::WriteStep::Rename));

TEST_F(SaveFileBackendTest, FailedBackupWriteKeepsOldBackupButMainIsSaved) {
    WriteRaw(kBackup, kValidBackup);
    SaveLoadDataManager::Save("QuestManagerSave", "[]");
    engine::Storage::SetWriteFault([](engine::Storage::WriteStep s, std::string_view name) {
        // The name passed in is that of the final file, not of the temp file, so this lets the
        // main file through and stops the backup at its last step.
        return s == engine::Storage::WriteStep::Rename && name == kBackup;
    });

    SaveLoadDataManager::SaveAll(false);

    EXPECT_TRUE(Has(kMain));
    EXPECT_EQ(ReadRaw(kBackup), kValidBackup);
    // The save time follows the main file, so it is set although the backup failed.
    EXPECT_TRUE(engine::Prefs::HasKey("SaveTime"));
    EXPECT_EQ(SaveErrors(), std::vector<std::string>{"SaveToPathError"});
}

TEST_F(SaveFileBackendTest, ClearAllDeletesBothFilesAndEmptyStoreWritesNothing) {
    SaveLoadDataManager::Save("QuestManagerSave", "[]");
    SaveLoadDataManager::Save("SaveVersion", 2);
    SaveLoadDataManager::SaveAll(false);
    // Both files have to exist here, or their absence after ClearAll would prove nothing.
    ASSERT_TRUE(Has(kMain) && Has(kBackup));

    SaveLoadDataManager::ClearAll();
    EXPECT_FALSE(Has(kMain));
    EXPECT_FALSE(Has(kBackup));
    // A missing number reads as 0, so Contains is needed to tell "absent" from a stored zero.
    EXPECT_EQ(SaveLoadDataManager::Load<int>("SaveVersion"), 0);
    EXPECT_FALSE(SaveLoadDataManager::Contains("QuestManagerSave"));

    // An empty store must not be written out, or clearing would be followed by two new files with
    // nothing in them.
    SaveLoadDataManager::SaveAll(false);
    EXPECT_FALSE(Has(kMain));
    EXPECT_FALSE(Has(kBackup));
    EXPECT_TRUE(SaveErrors().empty());
}

TEST_F(SaveFileBackendTest, ClearAllBeforeFirstUseStillDeletesFiles) {
    WriteRaw(kMain, kValidMain);
    WriteRaw(kBackup, kValidBackup);
    Backend backend;

    // Called before anything has made the backend read its files, so it has to delete them without
    // relying on a loaded store.
    backend.ClearAll();
    EXPECT_FALSE(backend.AllSaves().has_value());  // never read, so nothing to write back
    backend.SaveAll(false);
    EXPECT_FALSE(Has(kMain));
    EXPECT_FALSE(Has(kBackup));
    // This is the first read, and it finds no files. Had they survived, it would give "main".
    EXPECT_EQ(backend.Load("Origin"), "");
}

TEST_F(SaveFileBackendTest, TwoLevelRecordIsWrittenUnderItsMainKey) {
    Backend backend;
    // The marker makes the file count as complete when the later backend reads it.
    backend.Save("QuestManagerSave", "[]");
    backend.Save("Quests", "first", "1");
    backend.Save("Quests", "second", "2");
    // Takes out one inner record and leaves the other ones under "Quests" alone.
    backend.RemoveKey("Quests", "first");
    EXPECT_EQ(backend.Load("Quests", "second"), "2");
    EXPECT_EQ(backend.Load("Quests", "first"), "");

    backend.SaveAll(true);
    // After the save the inner records can be read as one JSON object under the outer key, here
    // {"second":"2"}, without the removed entry.
    EXPECT_EQ(nlohmann::json::parse(backend.Load("Quests")), nlohmann::json({{"second", "2"}}));

    // A new backend shares no memory with the first, so what it finds was split again from the
    // text in the file.
    Backend later;
    EXPECT_EQ(later.Load("Quests", "second"), "2");
    // Removing the outer key must drop its inner records as well. They were already read by the
    // Load above, so a copy left behind would show up in the last check.
    later.RemoveKeys({"Quests"});
    EXPECT_FALSE(later.Contains("Quests"));
    EXPECT_EQ(later.Load("Quests", "second"), "");
}

}  // namespace
}  // namespace qel::test
