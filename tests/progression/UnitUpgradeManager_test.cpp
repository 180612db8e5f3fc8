/*
 * Exercises the unit level service through its static calls, against a wallet and a save record
 * that the fixture starts fresh for each test. Levels go in through OpenUnit and UpgradeLevel and
 * come back through the getters, through two events, and through the stored JSON text. Upgrading
 * pays from the wallet but does not depend on the balance, so several tests raise a unit with an
 * empty stock just to reach a level. The order in which units were opened is part of the data, so
 * lists and records are compared in order.
 */
#include "core/save/SaveLoadDataManager.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/UnitUpgradeSaveManager.h"
#include "progression/data/UnitUpgradeSave.h"
#include "tests/progression/ProgressionTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace qel {
namespace {

using Units = std::vector<std::pair<int, int>>;  // id, level in opening order

// Flattens the save into an ordered list, so a comparison fails on a changed order as well as on a
// changed level.
Units Stored() {
    Units out;
    for (const auto& e : UnitUpgradeSaveManager::GetSave()) out.emplace_back(e.Key, e.Value);
    return out;
}

class UnitLevelsTest : public test::ProgressionTest {
protected:
    // Both events write into one list, so a test can check their order relative to each other as
    // well as their arguments.
    std::vector<std::string> seen;
    // Call it after the setup upgrades, since what was raised earlier is then missing from the
    // list.
    void Listen() {
        UnitUpgradeManager::OnOpenUnit().Add(this, [this](int id) { seen.push_back("open " + std::to_string(id)); });
        UnitUpgradeManager::OnUnitUpgrade().Add(
            this, [this](int id, int level) { seen.push_back("upgrade " + std::to_string(id) + " " + std::to_string(level)); });
    }
};

TEST_F(UnitLevelsTest, FreshSaveHasTheFirstUnitAtLevelZero) {
    EXPECT_EQ(UnitUpgradeManager::GetAllUnits(), (std::vector<int>{kFirst}));
    EXPECT_EQ(UnitUpgradeManager::GetLevel(kFirst), 0);
    EXPECT_EQ(UnitUpgradeManager::GetCost(kFirst), (std::vector<Cost>{{ResourceOf(kFirst), 5}}));
    EXPECT_FALSE(UnitUpgradeManager::IsOpenSpecialAbility(kFirst));
}

// Price, bonus and special ability by level, the unit raised one level at a time.
TEST_F(UnitLevelsTest, PriceBonusAndSpecialAbilityFollowTheLevel) {
    // The rows must be in ascending level order, because the loop below can raise the unit but not
    // lower it.
    struct Row {
        int level, price, bonus;
        bool special;
    };
    // The price is 5 plus one for each full five levels: level 9 gives 5 + 1 = 6 and level 15
    // gives 5 + 3 = 8. The bonus is 4 a level, so level 3 gives 12. Rows 3 and 4 sit on either
    // side of the special ability's unlock.
    const Row rows[] = {{0, 5, 0, false}, {1, 5, 4, false}, {3, 5, 12, false}, {4, 5, 16, true},
                        {5, 6, 20, true}, {9, 6, 36, true}, {10, 7, 40, true}, {15, 8, 60, true}};
    int level = 0;
    for (const auto& r : rows) {
        while (level < r.level) {
            // The stock is empty here, which works because UpgradeLevel does not refuse a
            // shortfall.
            UnitUpgradeManager::UpgradeLevel(kFirst);
            ++level;
        }
        SCOPED_TRACE(r.level);
        ASSERT_EQ(UnitUpgradeManager::GetLevel(kFirst), r.level);
        EXPECT_EQ(UnitUpgradeManager::GetCost(kFirst), (std::vector<Cost>{{ResourceOf(kFirst), r.price}}));
        // Both main characteristics get the same bonus.
        EXPECT_EQ(UnitUpgradeManager::GetMainCharacteristicValues(kFirst),
                  (UnitUpgradeManager::MainCharacteristics{r.bonus, r.bonus}));
        EXPECT_EQ(UnitUpgradeManager::IsOpenSpecialAbility(kFirst), r.special);
    }
}

// Crosses the price step at level 5: each upgrade is charged at the level it starts from, not the
// one it reaches.
TEST_F(UnitLevelsTest, UpgradeTakesThePriceOfTheLevelLeft) {
    // These four leave the stock at zero, so the 12 added next is the whole balance.
    for (int i = 0; i < 4; ++i) UnitUpgradeManager::UpgradeLevel(kFirst);
    const int res = ResourceOf(kFirst);
    Stock::Add(res, 12, AnalResType::None);
    Listen();
    std::vector<std::string> taken;
    Stock::OnTakeResource().Add(this, [&](int id, int n) { taken.push_back(std::to_string(id) + " " + std::to_string(n)); });

    EXPECT_TRUE(UnitUpgradeManager::CanUpgrade(kFirst));
    UnitUpgradeManager::UpgradeLevel(kFirst);  // 4 -> 5 costs 5
    EXPECT_EQ(Stock::GetCount(res), 7);
    EXPECT_TRUE(UnitUpgradeManager::CanUpgrade(kFirst));
    UnitUpgradeManager::UpgradeLevel(kFirst);  // 5 -> 6 costs 6
    EXPECT_EQ(Stock::GetCount(res), 1);
    // One is left and level 6 costs 6.
    EXPECT_FALSE(UnitUpgradeManager::CanUpgrade(kFirst));
    // Not checked here: a shortfall only empties the resource.
    UnitUpgradeManager::UpgradeLevel(kFirst);
    EXPECT_EQ(Stock::GetCount(res), 0);
    EXPECT_EQ(UnitUpgradeManager::GetLevel(kFirst), 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"upgrade 168 5", "upgrade 168 6", "upgrade 168 7"}));
    const std::string r = std::to_string(res);
    // The last entry reports the full price of 6, although the stock held just 1.
    EXPECT_EQ(taken, (std::vector<std::string>{r + " 5", r + " 6", r + " 6"}));
}

// A second OpenUnit must not reset progress: the level stays 1, no second event is raised, and the
// call is noted in the log.
TEST_F(UnitLevelsTest, OpeningTwiceKeepsTheLevelAndRaisesOnce) {
    Listen();
    UnitUpgradeManager::OpenUnit(186);
    UnitUpgradeManager::UpgradeLevel(186);
    // Capturing starts after the first opening, so the message can come from the repeated one
    // alone.
    engine::LogCapture log;
    UnitUpgradeManager::OpenUnit(186);
    EXPECT_EQ(UnitUpgradeManager::GetLevel(186), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"open 186", "upgrade 186 1"}));
    EXPECT_TRUE(log.Contains("[UnitUpgradeSaveManager] => OpenUnit. save already has this unit id: 186"));
    EXPECT_EQ(UnitUpgradeManager::GetAllUnits(), (std::vector<int>{168, 186}));
}

// Asking for the level of a unit that is not in the save gives 0 and a log line, and does not add
// the unit.
TEST_F(UnitLevelsTest, ClosedUnitAnswersZeroAndUpgradingOpensItSilently) {
    Listen();
    {
        engine::LogCapture log;
        EXPECT_EQ(UnitUpgradeManager::GetLevel(173), 0);
        EXPECT_FALSE(UnitUpgradeManager::IsOpen(173));
        EXPECT_TRUE(log.Contains("[UnitUpgradeSaveManager] => GetSave. save doesn't contains id: 173"));
    }
    const int res = ResourceOf(173);
    Stock::Add(res, 9, AnalResType::None);
    UnitUpgradeManager::UpgradeLevel(173);
    EXPECT_TRUE(UnitUpgradeManager::IsOpen(173));
    EXPECT_EQ(UnitUpgradeManager::GetLevel(173), 1);
    // The missing unit is charged as level 0, so 9 - 5 leaves 4.
    EXPECT_EQ(Stock::GetCount(res), 4);
    // There is no "open 173" entry: listeners of OnOpenUnit do not hear of a unit that enters the
    // save by an upgrade.
    EXPECT_EQ(seen, (std::vector<std::string>{"upgrade 173 1"}));
}

// 186 is opened before 173, so sorting by id anywhere on the way to the record and back would show
// up here.
TEST_F(UnitLevelsTest, OpeningOrderAndLevelsSurviveASaveAndReload) {
    UnitUpgradeManager::OpenUnit(186);
    UnitUpgradeManager::OpenUnit(173);
    UnitUpgradeManager::UpgradeLevel(173);
    UnitUpgradeManager::UpgradeLevel(173);
    EXPECT_EQ(UnitUpgradeManager::GetAllUnits(), (std::vector<int>{168, 186, 173}));
    SaveAndRestart();
    EXPECT_EQ(SaveLoadDataManager::Load(UnitUpgradeSave::SaveKey),
              R"({"UnitsLevel":[{"Key":168,"Value":0},{"Key":186,"Value":0},{"Key":173,"Value":2}]})");
    EXPECT_EQ(Stored(), (Units{{168, 0}, {186, 0}, {173, 2}}));
}

// What a stored record reads back as, before the service's first use.
TEST_F(UnitLevelsTest, StoredRecordsReadInTextOrder) {
    struct Row {
        const char* name;
        const char* text;  // nullptr: no record
        Units units;
    };
    // What a record without a usable unit falls back to: the first unit at level 0.
    const Units fresh{{168, 0}};
    // In the repeated id row 186 keeps its first place and its level 2; the later 5 is dropped.
    // The object form lists 186 before 168 and 173 to show that text order wins over numeric
    // order.
    const Row rows[] = {
        {"pairs, first of a repeated id kept",
         R"({"UnitsLevel":[{"Key":186,"Value":2},{"Key":168,"Value":1},{"Key":186,"Value":5}]})",
         {{186, 2}, {168, 1}}},
        {"object form of older saves", R"({"UnitsLevel":{"186":3,"168":0,"173":1}})", {{186, 3}, {168, 0}, {173, 1}}},
        {"no record", nullptr, fresh},
        {"unreadable", "{\"UnitsLevel\":[", fresh},
        {"empty map", R"({"UnitsLevel":{}})", fresh},
        {"map missing", "{}", fresh},
        {"map null", R"({"UnitsLevel":null})", fresh},
        {"a pair without its key", R"({"UnitsLevel":[{"Value":3}]})", fresh},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Drops the save held in memory, so that Stored has to read the record written below.
        engine::ResetStatics();
        engine::Storage::SetDataDir(dataDir());
        if (r.text) SaveLoadDataManager::Save(UnitUpgradeSave::SaveKey, std::string(r.text));
        EXPECT_EQ(Stored(), r.units);
    }
}

// The two shapes differ: an empty map is written as an object, a filled one as an array of pairs.
// The reader has to accept both.
TEST_F(UnitLevelsTest, RecordWritesPairsAndAnEmptyMapAsAnObject) {
    EXPECT_EQ(SaveLoadDataManager::ToText(UnitUpgradeSave{}), R"({"UnitsLevel":{}})");
    UnitUpgradeSave two{{{186, 4}, {168, 0}}};
    const auto text = SaveLoadDataManager::ToText(two);
    EXPECT_EQ(text, R"({"UnitsLevel":[{"Key":186,"Value":4},{"Key":168,"Value":0}]})");
    EXPECT_EQ(SaveLoadDataManager::FromText<UnitUpgradeSave>("k", text).UnitsLevel, two.UnitsLevel);
}

}  // namespace
}  // namespace qel
