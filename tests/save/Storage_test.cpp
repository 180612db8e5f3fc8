/*
 * Exercises file storage inside one data folder and the preferences kept in a file there. The
 * tests call the storage layer for the operation in question and then look at the disk through the
 * fixture's raw helpers or the filesystem library. Preferences live in memory until Save, and a
 * Restart or a change of data folder makes them come from the file again.
 */
#include "engine/Storage.h"
#include "save/SaveTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace qel::test {
namespace {

using engine::Prefs;
using engine::Storage;
using StorageTest = DataDirTest;

TEST_F(StorageTest, NamesThatLeaveTheFolderAreRejected) {
    struct Case {
        std::string name;
        bool valid;
    };
    // A name no other folder beside the test's own will have.
    const std::string escape = "qel-escape-probe-" + dir_.filename().string();
    // A leading dot is fine, but ".." is refused even inside a word such as "a..b". The explicit
    // length 3 keeps the bytes after the embedded zero, which a plain literal would cut off.
    const Case cases[] = {
        {"QelSave.json", true}, {"prefs.json", true}, {".hidden", true},   {"", false},
        {".", false},           {"..", false},        {"../" + escape, false},     {"a/b", false},
        {"/etc/passwd", false}, {"a..b", false},      {"a\\b", false},     {std::string("a\0b", 3), false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Storage::IsValidName(c.name), c.valid) << c.name;
        if (c.valid) continue;
        // A refused name must fail in each operation, DeleteFile included, although deleting a
        // valid name that does not exist succeeds.
        EXPECT_FALSE(Storage::WriteFileAtomic(c.name, "x")) << c.name;
        EXPECT_FALSE(Storage::ReadFile(c.name)) << c.name;
        EXPECT_FALSE(Storage::Exists(c.name)) << c.name;
        EXPECT_FALSE(Storage::DeleteFile(c.name)) << c.name;
    }
    // The "../" case would have put its file here, beside the data folder.
    EXPECT_FALSE(std::filesystem::exists(dir_.parent_path() / escape));
}

TEST_F(StorageTest, AtomicWriteReplacesWholeFile) {
    ASSERT_TRUE(Storage::WriteFileAtomic("f.txt", std::string(100000, 'a')));
    // Three bytes replace 100000, so a leftover tail of the old content would show up in the
    // comparison.
    ASSERT_TRUE(Storage::WriteFileAtomic("f.txt", std::string("b\0c", 3)));
    EXPECT_EQ(Storage::ReadFile("f.txt"), std::string("b\0c", 3));
    EXPECT_EQ(ReadRaw("f.txt"), std::string("b\0c", 3));
    EXPECT_FALSE(Has(Storage::TempNameFor("f.txt")));

    ASSERT_TRUE(Storage::WriteFileAtomic("empty", ""));
    // An empty file reads as an empty string, not as a failed read.
    EXPECT_EQ(Storage::ReadFile("empty"), "");
}

TEST_F(StorageTest, WrittenFilesArePrivateAndNeverFollowALink) {
    namespace fs = std::filesystem;
    // A link planted under the temporary name must not carry the write to its target.
    const fs::path outside = dir_.parent_path() / ("qel-link-target-" + dir_.filename().string());
    { std::ofstream(outside) << "keep"; }
    // Opening the temporary name for writing without care for links would overwrite "keep" in the
    // outside file.
    fs::create_symlink(outside, dir_ / Storage::TempNameFor("QelSave.json"));

    ASSERT_TRUE(Storage::WriteFileAtomic("QelSave.json", "{}"));
    EXPECT_EQ(ReadRaw("QelSave.json"), "{}");
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    fs::remove(outside);

    const auto perms = fs::status(dir_ / "QelSave.json").permissions();
    // The mask leaves the nine ordinary permission bits, which must be exactly read and write for
    // the owner.
    EXPECT_EQ(perms & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StorageTest, MissingFileAndDelete) {
    std::string error;
    EXPECT_FALSE(Storage::ReadFile("none", &error));
    EXPECT_FALSE(error.empty());
    // The file is already gone, so the wanted state holds and this counts as success.
    EXPECT_TRUE(Storage::DeleteFile("none"));

    WriteRaw("f", "1");
    EXPECT_TRUE(Storage::Exists("f"));
    EXPECT_TRUE(Storage::DeleteFile("f"));
    EXPECT_FALSE(Storage::Exists("f"));
}

TEST_F(StorageTest, DataDirIsCreatedOnDemand) {
    auto nested = dir_ / "a" / "b";
    Storage::SetDataDir(nested);
    EXPECT_TRUE(Storage::WriteFileAtomic("f", "1"));
    EXPECT_TRUE(std::filesystem::exists(nested / "f"));
}

TEST_F(StorageTest, DefaultDataDirFollowsXdg) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The text is copied because the pointer from getenv may not survive the setenv below.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    // An empty path selects the default folder, so the variable has to be set before this call.
    Storage::SetDataDir({});
    EXPECT_EQ(Storage::DataDir(), dir_ / "qel");
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "qel"));
    // The environment belongs to the whole process, so later tests need the old value back, or no
    // variable if there was none.
    if (saved) ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

TEST_F(StorageTest, PrefsKeepKindsAndSurviveARestart) {
    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 0.25f);
    Prefs::SetString("s", "\xD0\xA0");
    EXPECT_EQ(Prefs::GetInt("i"), 3);
    EXPECT_EQ(Prefs::GetFloat("f"), 0.25f);
    EXPECT_EQ(Prefs::GetString("s"), "\xD0\xA0");
    // A value of another kind reads as the default.
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetFloat("missing", 2.0f), 2.0f);

    EXPECT_FALSE(Has(Prefs::kFileName));  // nothing is written before Save
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::GetInt("i"), 3);
    EXPECT_EQ(Prefs::GetFloat("f"), 0.25f);
    EXPECT_EQ(Prefs::GetString("s"), "\xD0\xA0");

    Prefs::DeleteKey("i");
    EXPECT_FALSE(Prefs::HasKey("i"));
    EXPECT_TRUE(Prefs::HasKey("f"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("f"));
    // Without this Save the file would still hold the old values and the restart would bring them
    // back.
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_FALSE(Prefs::HasKey("s"));
}

TEST_F(StorageTest, BrokenPrefsFileStartsEmptyAndBadUtf8StillSaves) {
    WriteRaw(Prefs::kFileName, "{\"i\":");
    // A file cut off in the middle reads as no preferences at all.
    EXPECT_FALSE(Prefs::HasKey("i"));

    // The byte FF cannot occur in UTF-8, yet it must not stop the other key from being saved.
    Prefs::SetString("bad", "\xFF");
    Prefs::SetInt("i", 1);
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::GetInt("i"), 1);
}

TEST_F(StorageTest, PrefsBelongToTheirFolder) {
    Prefs::SetInt("i", 1);
    // Changing the folder drops the values in memory, so the 1 read at the end can only come from
    // this file.
    ASSERT_TRUE(Prefs::Save());
    Storage::SetDataDir(dir_ / "other");
    EXPECT_FALSE(Prefs::HasKey("i"));
    Storage::SetDataDir(dir_);
    EXPECT_EQ(Prefs::GetInt("i"), 1);
}

}  // namespace
}  // namespace qel::test
