/*
 * Checks the key-value save store through its static interface: the text each kind of value is
 * stored as, what typed loads give back, and what absent or unreadable entries turn into. Values
 * go in with Save and are compared both as raw text and as typed values. The entries are static
 * state shared by the tests, so each test relies on the fixture's reset. Only the round-trip test
 * writes the store out and reads it back after a Restart; the others stay in memory.
 */
#include "core/save/SaveLoadDataManager.h"
#include "engine/Log.h"
#include "save/SaveTestSupport.h"

#include <boost/describe.hpp>

#include <set>

namespace qel::test {

struct SaveStoreRecord {
    int level = 0;
    std::string name;
    bool operator==(const SaveStoreRecord&) const = default;
};
// Lists the members the serializer can see; one left out here would be missing from the saved
// text.
BOOST_DESCRIBE_STRUCT(SaveStoreRecord, (), (level, name))

namespace {

using SLD = SaveLoadDataManager;
using SaveStoreTest = DataDirTest;

TEST_F(SaveStoreTest, StoredFormsAndTheirLoads) {
    SLD::Save("Int", 2);
    SLD::Save("True", true);
    SLD::Save("False", false);
    SLD::Save("Half", 0.5f);
    SLD::Save("One", 1.0f);
    SLD::Save("LanguageKey", "En");
    SLD::Save("Quoted", std::string(R"("En")"));
    SLD::Save("Null", std::optional<SaveStoreRecord>{});
    SLD::Save("NullPtr", std::shared_ptr<SaveStoreRecord>{});

    // "One" keeps its ".0" although the value is whole, and a string is stored bare, so quotes
    // appear only when they are part of the value.
    const std::pair<const char*, const char*> stored[] = {
        {"Int", "2"},        {"True", "true"},        {"False", "false"}, {"Half", "0.5"},      {"One", "1.0"},
        {"LanguageKey", "En"}, {"Quoted", R"("En")"}, {"Null", "null"},   {"NullPtr", "null"},
    };
    for (auto& [key, text] : stored) EXPECT_EQ(SLD::Load(key), text) << key;

    EXPECT_EQ(SLD::Load<int>("Int"), 2);
    EXPECT_TRUE(SLD::Load<bool>("True"));
    EXPECT_FALSE(SLD::Load<bool>("False"));
    EXPECT_EQ(SLD::Load<float>("Half"), 0.5f);
    EXPECT_EQ(SLD::Load<float>("One"), 1.0f);
    // Strings come back as stored, never run through the JSON reader.
    EXPECT_EQ(SLD::Load<std::string>("LanguageKey"), "En");
    EXPECT_EQ(SLD::Load<std::string>("Quoted"), R"("En")");
    EXPECT_EQ(SLD::Load<std::optional<SaveStoreRecord>>("Null"), std::nullopt);
    EXPECT_EQ(SLD::Load<std::shared_ptr<SaveStoreRecord>>("NullPtr"), nullptr);
}

TEST_F(SaveStoreTest, RecordRoundTripsThroughTheFile) {
    // The quotes and the line feed need escaping in JSON, so the round trip also covers that.
    const SaveStoreRecord record{7, "Vok \"tutor\"\n"};
    SLD::Save("QuestManagerSave", "[]");
    SLD::Save("Record", record);
    SLD::Save("Maybe", std::optional<SaveStoreRecord>(record));
    SLD::SaveAll();

    Restart();
    EXPECT_EQ(SLD::Load<SaveStoreRecord>("Record"), record);
    EXPECT_EQ(SLD::Load<std::optional<SaveStoreRecord>>("Maybe"), record);
    // A filled optional is stored exactly like the bare record, without any wrapper.
    EXPECT_EQ(SLD::Load(std::string("Record")), SLD::Load(std::string("Maybe")));
}

TEST_F(SaveStoreTest, AbsentOrUnreadableGivesDefaults) {
    SLD::Save("Garbage", "not json {");

    EXPECT_EQ(SLD::Load<int>("Absent"), 0);
    EXPECT_FALSE(SLD::Load<bool>("Absent"));
    EXPECT_EQ(SLD::Load<float>("Absent"), 0.0f);
    EXPECT_EQ(SLD::Load<std::string>("Absent"), "");
    EXPECT_EQ(SLD::Load<std::optional<SaveStoreRecord>>("Absent"), std::nullopt);
    EXPECT_EQ(SLD::Load<SaveStoreRecord>("Absent"), SaveStoreRecord{});
    EXPECT_EQ(SLD::Load<int>("Garbage"), 0);
    EXPECT_EQ(SLD::Load<SaveStoreRecord>("Garbage"), SaveStoreRecord{});
    // A nullable value that does not read is absent, not a default-built record.
    SLD::Save("NotARecord", "[1,2]");
    // "Garbage" is not JSON at all, while "NotARecord" is valid JSON of the wrong shape; both must
    // give an empty value.
    for (const char* key : {"Garbage", "NotARecord"}) {
        EXPECT_EQ(SLD::Load<std::optional<SaveStoreRecord>>(key), std::nullopt) << key;
        EXPECT_EQ(SLD::Load<std::shared_ptr<SaveStoreRecord>>(key), nullptr) << key;
        EXPECT_EQ(SLD::Load<std::optional<int>>(key), std::nullopt) << key;
    }
    // A string needs no parsing, so the text that fails for the other types comes back whole.
    EXPECT_EQ(SLD::Load<std::optional<std::string>>("Garbage"), "not json {");
    // The loads above must not have created the key.
    EXPECT_FALSE(SLD::Contains("Absent"));
}

TEST_F(SaveStoreTest, ContainsIsTrueForEmptyText) {
    SLD::Save("Empty", std::string());
    EXPECT_TRUE(SLD::Contains("Empty"));
    // The key is present, but empty text holds no number, so the load falls back to 0.
    EXPECT_EQ(SLD::Load<int>("Empty"), 0);
    SLD::RemoveKey("Empty");
    EXPECT_FALSE(SLD::Contains("Empty"));
}

TEST_F(SaveStoreTest, EmptyMainKeyMeansThePlainKey) {
    SLD::Save("", "Plain", 3);
    EXPECT_EQ(SLD::Load("Plain"), "3");
    EXPECT_EQ(SLD::Load<int>(SLD::MainKey{"", "Plain"}), 3);

    SLD::Save(SLD::MainKey{"Outer", "Inner"}, 4);
    EXPECT_EQ(SLD::Load<int>("Outer", "Inner"), 4);
    // A two-level value lives under its main key and leaves no plain key behind.
    EXPECT_FALSE(SLD::Contains("Inner"));
}

TEST_F(SaveStoreTest, KostulKeySaveKeepsASet) {
    SLD::KostulKeySave("b");
    SLD::KostulKeySave("a");
    SLD::KostulKeySave("b");
    EXPECT_EQ(SLD::Load<std::set<std::string>>("KostulSaveKeys"), (std::set<std::string>{"a", "b"}));
}

TEST_F(SaveStoreTest, SyncOverridesLoadsButNotContains) {
    int called = 0;
    SLD::SyncSave([&] { ++called; });
    SLD::Save("Stored", 1);

    // "Stored" holds 1 in the store and 5 in the overrides, and the load prefers the 5.
    SLD::OnSyncComplete(SLD::OverrideMap{{"Over", nlohmann::json{{"level", 9}}}, {"Stored", 5}});
    EXPECT_EQ(called, 1);
    EXPECT_EQ(SLD::Load("Over"), R"({"level":9})");
    EXPECT_EQ(SLD::Load<int>("Stored"), 5);
    EXPECT_FALSE(SLD::Contains("Over"));

    // An empty result drops the overrides, so the untouched stored 1 shows again.
    SLD::OnSyncComplete(std::nullopt);  // the callback went with the first call
    EXPECT_EQ(called, 1);
    EXPECT_EQ(SLD::Load<int>("Stored"), 1);
}

}  // namespace
}  // namespace qel::test
