/*
 * Checks the three-slot squad against the list of opened units: how slots fill, how one member is
 * exchanged for another, and what is restored from a saved record. The tests act through the
 * static managers without any window, and read the squad back with GetSave, whose order is the
 * slot order. Because the managers keep static state, a test that needs another starting point
 * resets the statics, sets the data directory again and calls Init once more, with any stored
 * records written before Init.
 */
#include "battle/flow/InGameManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Log.h"
#include "progression/SquadSaveManager.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/data/SquadSave.h"
#include "progression/data/UnitUpgradeSave.h"
#include "tests/progression/ProgressionTestSupport.h"

#include <string>
#include <vector>

namespace qel {
namespace {

using Ids = std::vector<int>;

class SquadTest : public test::ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        SquadSaveManager::Init();  // as start-up does, before any unit opens
    }
    // Stores records as an earlier run left them, then starts the roster on them.
    void StartWith(const std::string& units, const std::string& squad) {
        // The reset drops what SetUp loaded, and the directory is set again after it. Both records
        // must be saved before Init, which starts the squad from them.
        engine::ResetStatics();
        engine::Storage::SetDataDir(dataDir());
        SaveLoadDataManager::Save(UnitUpgradeSave::SaveKey, units);
        SaveLoadDataManager::Save(SquadSave::SaveKey, squad);
        SquadSaveManager::Init();
    }
};

TEST_F(SquadTest, OpenedUnitsFillFreeSlotsInOrder) {
    // Unit 168 is in the squad before any unit is opened by hand, so only two slots are free.
    EXPECT_EQ(SquadSaveManager::GetSave(), (Ids{168}));
    UnitUpgradeManager::OpenUnit(186);
    UnitUpgradeManager::OpenUnit(173);
    UnitUpgradeManager::OpenUnit(184);
    // The slots fill in the order of opening, not by id: 186 comes before 173. The third unit
    // finds the squad full and joins only the list of opened units.
    EXPECT_EQ(SquadSaveManager::GetSave(), (Ids{168, 186, 173}));
    EXPECT_EQ(UnitUpgradeManager::GetAllUnits(), (Ids{168, 186, 173, 184}));
}

TEST_F(SquadTest, SetPersonageByTable) {
    // One call of SetPersonage with its starting units and everything it must leave behind: the
    // squad, the events and a single log line with its level.
    struct Row {
        const char* name;
        Ids opened;  // after 168, in order
        int newId, wasId;
        Ids squad;
        std::vector<std::string> events;
        const char* log;
        engine::LogLevel level;
    };
    const Row rows[] = {
        {"both members: swap", {173, 186}, 186, 168, {186, 173, 168}, {"186 168"},
         "SquadSaveManager => SwapPersonages. NewID: 186. WasID: 168", engine::LogLevel::Info},
        {"new is a member, was is not", {173, 186, 184}, 173, 184, {168, 173, 186}, {},
         "SquadSaveManager => SetPersonage. save already contains news: 173", engine::LogLevel::Error},
        {"new is outside: replace", {173, 186, 184}, 184, 173, {168, 184, 186}, {"184 173"},
         "SquadSaveManager => SetPersonage. NewID: 184. WasID: 173", engine::LogLevel::Info},
        {"neither, squad full", {173, 186, 184}, 184, 176, {168, 173, 186}, {},
         "SquadSaveManager => SetPersonage. save doesn't contains wasId: 176", engine::LogLevel::Error},
        {"neither, a slot free: refused too", {173}, 186, 184, {168, 173}, {},
         "SquadSaveManager => SetPersonage. save doesn't contains wasId: 184", engine::LogLevel::Error},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row begins from clean statics, so a squad changed by one row cannot reach the next.
        engine::ResetStatics();
        engine::Storage::SetDataDir(dataDir());
        SquadSaveManager::Init();
        for (int id : r.opened) UnitUpgradeManager::OpenUnit(id);
        // With three units opened after 168 the squad is already full, so 176 is open but not a
        // member. That makes it a valid outside unit for the row that names it as the one to
        // replace.
        if (r.opened.size() > 2) UnitUpgradeManager::OpenUnit(176);  // one more outside the squad

        // Capturing begins after the units are opened, so the single line expected below can come
        // only from SetPersonage.
        engine::LogCapture log;
        std::vector<std::string> events;
        bool loggedBeforeEvent = false;
        SquadSaveManager::OnUpdateSquad().Add(this, [&](int n, int w) {
            events.push_back(std::to_string(n) + " " + std::to_string(w));
            // Samples the log while the event is being delivered. It stays false for refused calls
            // too, since they send no event.
            loggedBeforeEvent = log.Contains("SquadSaveManager =>");
        });
        SquadSaveManager::SetPersonage(r.newId, r.wasId);
        EXPECT_EQ(SquadSaveManager::GetSave(), r.squad);
        EXPECT_EQ(events, r.events);
        EXPECT_FALSE(loggedBeforeEvent);  // the list changes, the event goes, then the line
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0], std::make_pair(r.level, std::string(r.log)));
    }
}

TEST_F(SquadTest, CheckSquadSlotsFillsOneSlotPerCall) {
    // The units were opened in the order 168, 186, 173 and only 173 is in the squad. The first
    // call adds 168, the earliest opened unit outside it, and the finish event adds 186. The squad
    // is then full and the last call changes nothing.
    StartWith(R"({"UnitsLevel":[{"Key":168,"Value":0},{"Key":186,"Value":0},{"Key":173,"Value":1}]})",
              R"({"PersonageIds":[173]})");
    SquadSaveManager::CheckSquadSlots();
    EXPECT_EQ(SquadSaveManager::GetSave(), (Ids{173, 168}));
    // After a battle the battle flow's finish reaches the roster.
    InGameManager::OnFinishLevel().Invoke();
    EXPECT_EQ(SquadSaveManager::GetSave(), (Ids{173, 168, 186}));
    SquadSaveManager::CheckSquadSlots();
    EXPECT_EQ(SquadSaveManager::GetSave(), (Ids{173, 168, 186}));
}

TEST_F(SquadTest, CheckSquadSlotsNeedsASquadsWorthOfOpenUnits) {
    // Unit 168 is outside and slots are free, yet nothing is filled: two opened units are fewer
    // than the three a whole squad takes.
    StartWith(R"({"UnitsLevel":[{"Key":168,"Value":0},{"Key":186,"Value":0}]})", R"({"PersonageIds":[186]})");
    SquadSaveManager::CheckSquadSlots();
    EXPECT_EQ(SquadSaveManager::GetSave(), (Ids{186}));
}

TEST_F(SquadTest, SquadSurvivesASaveAndReload) {
    UnitUpgradeManager::OpenUnit(173);
    UnitUpgradeManager::OpenUnit(186);
    SquadSaveManager::SetPersonage(186, 168);
    SaveAndRestart();
    // The stored text is compared as well as the reloaded squad, so the slot order after the swap
    // is checked in the record itself.
    EXPECT_EQ(SaveLoadDataManager::Load(SquadSave::SaveKey), R"({"PersonageIds":[186,173,168]})");
    EXPECT_EQ(SquadSaveManager::GetSave(), (Ids{186, 173, 168}));
}

TEST_F(SquadTest, ARecordWithoutMembersStartsFromTheFirstUnit) {
    // A missing list, an empty one, a null one and text that breaks off midway are all treated
    // alike: the squad falls back to 168 and no error escapes.
    for (const char* text : {"", "{}", R"({"PersonageIds":[]})", R"({"PersonageIds":null})", "[1,2"}) {
        SCOPED_TRACE(text);
        StartWith(R"({"UnitsLevel":[{"Key":168,"Value":0}]})", text);
        EXPECT_EQ(SquadSaveManager::GetSave(), (Ids{168}));
    }
}

}  // namespace
}  // namespace qel
