// The item store: ids, adds and takes, the display sort, new-item marks, paid level
// changes, prices, and its save record.
#include "core/save/SaveLoadDataManager.h"
#include "inventory/InventoryLevelUpgradeCost.h"
#include "inventory/InventoryTestSupport.h"
#include "ui/windows/WindowManager.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

using IM = InventoryManager;

// The order is the store's own, not sorted by id, so tests can compare it with the display order.
std::vector<int> Ids() {
    std::vector<int> ids;
    for (const auto& [id, item] : IM::GetInventoryItems()) ids.push_back(id);
    return ids;
}

// The store's record text, as the next save writes it.
std::string SavedText() {
    IM::Save();
    return SaveLoadDataManager::Load(IM::kSaveKey);
}

class StoreTest : public InventoryTest {
protected:
    // Like a new run over a save holding these items under these ids.
    void Restart(const InventorySave& save) {
        // This overload hides the base class's Restart, so that one is named in full. The record
        // becomes text before the restart begins, which lets a test pass the live IM::save().
        InventoryTest::Restart({{IM::kSaveKey, SaveLoadDataManager::ToText(save)}});
    }
    // Fills the record directly instead of through Add, so the test picks the ids. Gloves serve
    // because several copies may be held; a second weapon of one type would be refused by Add.
    static InventorySave Holding(std::vector<int> ids) {
        InventorySave save;
        for (int id : ids) save.InventoryItems.Insert(id, {item::Gloves, 0, RarityType::Common});
        return save;
    }
};

TEST_F(StoreTest, UniqueIdsSkipHeldIdsAndOnlyGrowWithinARun) {
    Restart(Holding({1, 2, 3}));
    EXPECT_EQ(IM::GenerateUniqueItemId(), 4);

    Restart(Holding({1, 3}));
    // Id 2 is the gap; 3 is held and gets skipped, so the next item receives 4.
    EXPECT_EQ(Give(item::Gloves), 2);
    EXPECT_EQ(Give(item::Gloves), 4);

    // A freed id below the counter is not given again; one above it may be.
    Restart(Holding({10}));
    IM::Take(10);
    std::vector<int> given;
    for (int i = 0; i < 10; ++i) given.push_back(Give(item::Gloves));
    // The counter starts low in a new run and has not reached 10 yet, so the freed 10 is handed
    // out as the tenth id after 1 to 9.
    EXPECT_EQ(given.back(), 10);
    EXPECT_EQ(given.front(), 1);
    Give(item::Gloves);
    IM::Take(5);
    // Ids 1 to 11 are used up by now, so the freed 5 is passed over and 12 follows. Anything that
    // still remembers 5, as an equipment slot can, must not suddenly point at another item.
    EXPECT_EQ(Give(item::Gloves), 12);
}

// One attempt to add an item to a prepared store. For rows that are stored the log fragment is
// unused, since the log must then be empty.
struct AddCase {
    const char* name;
    std::vector<int> held;  // entity ids held first
    int itemId;
    bool stored;
    const char* log;  // fragment of the refusal log
};

class AddTest : public InventoryTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddTest, StoresOrRefusesWithoutATrace) {
    const auto& c = GetParam();
    // The held items are given before Listen, so their events stay out of the journal and what it
    // holds comes from the one Add under test.
    for (int id : c.held) ASSERT_NE(Give(id), 0);
    Listen();
    auto before = IM::GetNewInventoryItems();
    engine::LogCapture log;
    // Add takes its unique id from the caller, so the test knows which id to look up whether or
    // not the item is stored.
    int uniqueId = IM::GenerateUniqueItemId();
    EXPECT_EQ(IM::Add(uniqueId, c.itemId, 2), c.stored);
    if (c.stored) {
        ASSERT_NE(IM::GetInventoryItem(uniqueId), nullptr);
        EXPECT_EQ(IM::GetInventoryItem(uniqueId)->Level, 2);
        EXPECT_EQ(journal_.Lines(), std::vector<std::string>{Line("OnAdd", uniqueId, c.itemId)});
        EXPECT_EQ(IM::GetNewInventoryItems().back(), uniqueId);
        EXPECT_TRUE(log.Lines().empty());
    } else {
        EXPECT_FALSE(IM::GetInventoryItems().Contains(uniqueId));
        EXPECT_TRUE(journal_.Lines().empty());
        // A refused item must not be marked as new either, or the marks would hold an id that is
        // not in the store.
        EXPECT_EQ(IM::GetNewInventoryItems(), before);
        EXPECT_TRUE(log.Contains(c.log)) << (log.Lines().empty() ? "" : log.Lines().back().second);
    }
}

// A weapon is refused if its entity is already held, and also if another entity of the same weapon
// type is: the rare pistol 44 clashes with pistol 40, while the rifle does not. Gloves may repeat.
// The last argument turns each row's name into part of the test name, so names must be plain
// letters, digits or underscores and differ from one another.
INSTANTIATE_TEST_SUITE_P(
    Rows, AddTest,
    ::testing::Values(
        AddCase{"MissingEntity", {}, 777, false, "InventoryManager.Add => not correct Inventory Item with itemId: 777"},
        AddCase{"NoEquipmentType", {}, item::Resource, false, "not correct Inventory Item with itemId: 98"},
        AddCase{"WeaponWithHeldEntityId", {item::Pistol}, item::Pistol, false,
                "InventoryManager.Add => save already has weapon with same itemId: 40"},
        AddCase{"WeaponWithHeldWeaponType", {item::Pistol}, item::RarePistol, false,
                "InventoryManager.Add => save already has weapon with same weaponType: Pistol itemId: 44"},
        AddCase{"WeaponOfAnotherType", {item::Pistol}, item::Rifle, true, ""},
        AddCase{"SecondCopyOfNonWeapon", {item::Gloves}, item::Gloves, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, RecordsTakeTheRarityOfTheirEntityAndTakeIsSilentForUnknownIds) {
    Listen();
    int epic = Give(item::EpicVest);
    EXPECT_EQ(IM::GetInventoryItem(epic)->RarityType, RarityType::Epic);
    IM::AddRange(item::Gloves, 0);
    IM::AddRange(item::Gloves, 3);
    // The second argument of AddRange is a count: one vest, no gloves and then three gloves make
    // four.
    EXPECT_EQ(IM::GetInventoryItems().size(), 4u);
    EXPECT_TRUE(IM::ContainsInventoryItemId(item::Gloves));
    EXPECT_FALSE(IM::ContainsInventoryItemId(WeaponType::Pistol));
    Give(item::Pistol);
    EXPECT_TRUE(IM::ContainsInventoryItemId(WeaponType::Pistol));
    journal_.Clear();

    engine::LogCapture log;
    IM::Take(999);
    EXPECT_TRUE(log.Lines().empty());
    // The unknown id in the list is skipped without stopping the rest; the vest is still taken and
    // reported once.
    IM::Take({epic, 999});
    EXPECT_EQ(journal_.Lines(), std::vector<std::string>{Line("OnTake", epic, item::EpicVest)});

    EXPECT_EQ(IM::GetInventoryItem(epic), nullptr);
    EXPECT_EQ(IM::GetInventoryItemId(epic), 0);
    // Level 0 is also a real level, so the return value alone does not show that an item is
    // missing. Unlike Take, the three getters log the unknown id.
    EXPECT_EQ(IM::GetInventoryItemLevel(epic), 0);
    EXPECT_TRUE(log.Contains("InventoryManager.GetInventoryItem => save.InventoryItems not contains uniqueId: 1 "));
    EXPECT_TRUE(log.Contains("InventoryManager.GetInventoryItemId => save.InventoryItems not contains uniqueId: 1 "));
    EXPECT_TRUE(log.Contains("InventoryManager.GetInventoryItemLevel => save.InventoryItems not contains uniqueId: 1 "));
}

TEST_F(StoreTest, SortOrdersByRarityTypeEntityAndLevelStablyAndAReloadKeepsIt) {
    int common1 = Give(item::Gloves, 1);
    int head = Give(item::Helmet, 0);
    int legend = Give(item::LegendVest);
    int common3 = Give(item::Gloves, 3);
    int epic = Give(item::EpicVest);
    int commonTie = Give(item::Gloves, 1);
    int pistol = Give(item::Pistol);
    int rareHead = Give(item::RareHelmet);
    // The items are given out of order on purpose. The rare helmet must pass the pistol although
    // weapons come before heads, because rarity is compared first. The two level 1 gloves tie on
    // everything, so they keep the order in which they were given.
    IM::SortedInventoryItems();
    // Epic (5) before Legendary (4); Weapon, Gloves, Head within a rarity; higher level
    // first; equal records keep their order.
    std::vector<int> sorted = {epic, legend, rareHead, pistol, common3, common1, commonTie, head};
    EXPECT_EQ(Ids(), sorted);

    auto text = SavedText();
    Restart(IM::save());
    // The order is part of the record, so it must come back from a restart without sorting again.
    EXPECT_EQ(Ids(), sorted);
    EXPECT_EQ(SavedText(), text);
}

TEST_F(StoreTest, SaveWritesTheKeyValueArrayAndARepeatedIdKeepsItsFirstRecord) {
    // An empty store is written as {}, while one with items is written as an array of Key and
    // Value pairs.
    EXPECT_EQ(SavedText(), "{\"InventoryItems\":{}}");
    Give(item::Helmet, 2);
    EXPECT_EQ(SavedText(), "{\"InventoryItems\":[{\"Key\":1,\"Value\":{\"Id\":20,\"Level\":2,\"RarityType\":\"Common\"}}]}");

    SaveLoadDataManager::Save(IM::kSaveKey,
                              std::string("{\"InventoryItems\":[{\"Key\":7,\"Value\":{\"Id\":20,\"Level\":1}},"
                                          "{\"Key\":3,\"Value\":{\"Id\":10,\"Level\":0}},"
                                          "{\"Key\":7,\"Value\":{\"Id\":30,\"Level\":4}}]}"));
    InventoryTest::Restart({{IM::kSaveKey, SaveLoadDataManager::Load(IM::kSaveKey)}});
    // The order of the file is kept, 7 before 3, and the later record for 7 is dropped whole:
    // neither its entity 30 nor its level 4 comes through.
    EXPECT_EQ(Ids(), (std::vector<int>{7, 3}));
    EXPECT_EQ(IM::GetInventoryItemId(7), item::Helmet);
    EXPECT_EQ(IM::GetInventoryItemLevel(7), 1);
}

TEST_F(StoreTest, NewMarksFollowAddsAndClearWhenTheInventoryWindowCloses) {
    int a = Give(item::Gloves);
    int b = Give(item::Helmet);
    int c = Give(item::Gloves);
    EXPECT_EQ(IM::GetNewInventoryItems(), (std::vector<int>{a, b, c}));
    IM::ResetNewStatus(b);
    // An id without a mark is ignored.
    IM::ResetNewStatus(999);
    EXPECT_EQ(IM::GetNewInventoryItems(), (std::vector<int>{a, c}));
    // The event is fired directly, with no window opened. The merge window leaves the marks alone,
    // so the handler has to look at which window closed.
    WindowManager::OnCloseWindow().Invoke(WindowType::MergeWindow);
    EXPECT_EQ(IM::GetNewInventoryItems().size(), 2u);
    WindowManager::OnCloseWindow().Invoke(WindowType::InventoryWindow);
    EXPECT_TRUE(IM::GetNewInventoryItems().empty());
}

// One level operation at a price of 100. wantLevel is not checked for ids that are not held, and
// events tells whether the journal must hold the full set of lines or nothing.
struct LevelCase {
    const char* name;
    int gold;        // wallet before
    int startLevel;  // -1: the id is not held
    int op;          // 0 level up, 1 max level (to 4), 2 level down
    int wantLevel;
    int wantGold;
    bool events;
};

class LevelTest : public InventoryTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTest, ChangesLevelWalletAndEventsTogether) {
    const auto& c = GetParam();
    // Wallet and item are prepared before Listen, so the journal shows just the operation's own
    // lines.
    Stock::Add(StaticIds::Gold, c.gold, AnalResType::None);
    int id = c.startLevel >= 0 ? Give(item::Helmet, c.startLevel) : 555;
    CostData price;
    price.Cost.emplace_back(StaticIds::Gold, 100);
    Listen();
    switch (c.op) {
        case 0: IM::LevelUpItem(id, price); break;
        case 1: IM::MaxLevelItem(id, price, 4); break;
        default: IM::LevelDownItem(id, price); break;
    }
    EXPECT_EQ(Stock::GetCount(StaticIds::Gold), c.wantGold);
    if (c.startLevel >= 0) {
        EXPECT_EQ(IM::GetInventoryItemLevel(id), c.wantLevel);
    }
    std::vector<std::string> want;
    if (c.events) {
        // The wallet line comes first, then the item, then the general level line. Going down pays
        // the price out, so it is a Stock.Add instead of a Take.
        want.push_back(Line(c.op == 2 ? "Stock.Add" : "Stock.Take", StaticIds::Gold, 100));
        want.push_back(Line("OnUpdateItem", id, item::Helmet));
        want.push_back("OnUpdateItemLevel");
    }
    EXPECT_EQ(journal_.Lines(), want);
}

// The price covers the whole jump: MaxAffordable goes from 0 to 4 for a single 100. Going down
// resets to level 0 instead of dropping one step, so DownFromThree ends at 0 with 10 + 100 = 110
// gold. At level 0 it still refunds and raises its events. For an id that is not held the wallet
// stays at 500, although the price could be paid.
INSTANTIATE_TEST_SUITE_P(Rows, LevelTest,
                         ::testing::Values(LevelCase{"UpUnaffordable", 99, 1, 0, 1, 99, false},
                                           LevelCase{"UpAffordable", 150, 1, 0, 2, 50, true},
                                           LevelCase{"MaxAffordable", 100, 0, 1, 4, 0, true},
                                           LevelCase{"MaxUnaffordable", 50, 0, 1, 0, 50, false},
                                           LevelCase{"DownAtZeroStillRefunds", 0, 0, 2, 0, 100, true},
                                           LevelCase{"DownFromThree", 10, 3, 2, 0, 110, true},
                                           LevelCase{"UpNotHeld", 500, -1, 0, 0, 500, false},
                                           LevelCase{"MaxNotHeld", 500, -1, 1, 0, 500, false},
                                           LevelCase{"DownNotHeld", 500, -1, 2, 0, 500, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InventoryLevelUpgradeCostTest, PricesByLevelAndRarity) {
    // The upgrade price is 50 gold times the level plus one, so level 0 costs 50 and level 5 costs
    // 300.
    const int gold[] = {50, 100, 150, 200, 250, 300};
    for (int level = 0; level <= 5; ++level)
        EXPECT_EQ(InventoryLevelUpgradeCost::GetItemUpgradeCost(level).Cost,
                  (std::vector<Cost>{Cost(StaticIds::Gold, gold[level])}));
    // Craft prices rise up to rarity 3; rarities 4, 5 and 7 all give 999. The loop works with
    // plain numbers and casts them, so the rows do not depend on the names of the rarities.
    const std::pair<int, int> craft[] = {{0, 4}, {1, 20}, {2, 60}, {3, 500}, {4, 999}, {5, 999}, {7, 999}};
    for (auto [rarity, count] : craft)
        EXPECT_EQ(InventoryLevelUpgradeCost::GetWeaponCraftCost(static_cast<RarityType>(rarity)).Cost,
                  (std::vector<Cost>{Cost(StaticIds::WeaponBlueprint, count)}))
            << rarity;
}

}  // namespace
}  // namespace qel::test
