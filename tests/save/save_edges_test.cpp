#include "core/save/SaveLoadDataManager.h"
#include "engine/Storage.h"
#include "save/SaveTestSupport.h"

namespace qel::test {
namespace {

using SLD = SaveLoadDataManager;
using SaveEdgesTest = DataDirTest;

// The two-level record is merged into the map only on a write, so a store holding nothing
// else used to look empty and the record never reached the disk.
TEST_F(SaveEdgesTest, StoreHoldingOnlyATwoLevelRecordIsWritten) {
    SLD::Save("Outer", "Inner", std::string("v"));
    SLD::SaveAll(false);
    EXPECT_TRUE(Has("QelSave.json"));
    EXPECT_TRUE(Has("QelSaveBackup.json"));

    Restart();
    EXPECT_EQ(SLD::Load("Outer", "Inner"), "v");
}

TEST_F(SaveEdgesTest, RemovedMainKeyDoesNotComeBackAtTheNextWrite) {
    SLD::Save("QuestManagerSave", "[]");
    SLD::Save("Outer", "Inner", std::string("v"));
    SLD::RemoveKey("Outer");
    SLD::SaveAll(true);

    Restart();
    EXPECT_FALSE(SLD::Contains("Outer"));
    EXPECT_EQ(SLD::Load("Outer", "Inner"), "");
}

// A number that does not fit the kind asked for reads as the default, not as a cut-down value.
TEST_F(SaveEdgesTest, PrefsNumbersOutOfRangeReadAsTheDefault) {
    WriteRaw("prefs.json", R"({"BigInt":9999999999,"NegInt":-9999999999,"MaxInt":2147483647,)"
                           R"("BigUnsigned":18446744073709551615,"BigFloat":1e300,"Float":2.5})");
    EXPECT_EQ(engine::Prefs::GetInt("BigInt", 7), 7);
    EXPECT_EQ(engine::Prefs::GetInt("NegInt", 7), 7);
    EXPECT_EQ(engine::Prefs::GetInt("BigUnsigned", 7), 7);
    EXPECT_EQ(engine::Prefs::GetInt("MaxInt", 7), 2147483647);
    EXPECT_EQ(engine::Prefs::GetFloat("BigFloat", 7.0f), 7.0f);
    EXPECT_EQ(engine::Prefs::GetFloat("Float", 7.0f), 2.5f);
}

}  // namespace
}  // namespace qel::test
