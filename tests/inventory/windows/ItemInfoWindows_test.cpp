/*
 * Tests the item info window and the level-down window it opens, along with the stat row, the
 * owner badge and the weapon bar that are built without a window. A test gives an item at a chosen
 * level, opens the info window by the item's unique id, taps its buttons and compares the texts
 * with the level and gold held by the managers. Levels are stored from 0 but shown from 1, so
 * level 3 reads "Lv.4". The gold cases share one price list: the steps from level 0 cost 50, 100,
 * 150 and 200, and Gloves stop at level 4.
 */
#include "engine/Log.h"
#include "engine/Templates.h"
#include "inventory/InventoryLevelUpgradeCost.h"
#include "inventory/windows/CharacteristicItem.h"
#include "inventory/windows/EquipmentBelongsView.h"
#include "inventory/windows/InventoryItemInfoWindow.h"
#include "inventory/windows/InventoryWindow.h"
#include "inventory/windows/ItemLevelDownWindow.h"
#include "inventory/windows/WeaponCharacteristicItem.h"
#include "inventory/windows/builders/ItemInfoWindowsBuilder.h"
#include "inventory/windows/InventoryWindowsTestSupport.h"
#include "ui/widgets/CostWidgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

namespace extra {
inline constexpr int Cap = 50;       // Common Head {1: 10} -> 51
inline constexpr int CapUp = 51;     // Uncommon Head {1: 20}, {16: 5}: one new stat
inline constexpr int Shoes = 52;     // Common Boots {1: 10}, {15: +15 %}
inline constexpr int Crowded = 53;   // Common Chest with seven stats
}  // namespace extra

class ItemInfoWindowTest : public InventoryWindowsTest {
protected:
    // Adds items that the base data is not relied on for: a pair whose result brings a new stat,
    // one with a percent-only stat, and one with more stats than the window has rows.
    void WriteData() override {
        InventoryTest::WriteData();
        const std::string dir = "Data/Entities/Equipment/";
        assets_->Write(dir + "50.json", EquipmentJson(extra::Cap, "Head", "Common", Boost(1, 10), extra::CapUp));
        assets_->Write(dir + "51.json",
                       EquipmentJson(extra::CapUp, "Head", "Uncommon", Boost(1, 20) + "," + Boost(16, 5)));
        assets_->Write(dir + "52.json",
                       EquipmentJson(extra::Shoes, "Boots", "Common", Boost(1, 10) + "," + Boost(15, 0, 0.15f)));
        std::string seven;
        // Builds stats 100 to 106 with an amount of 1. The comma goes before each entry but the
        // first, since JSON allows none at the end.
        for (int i = 0; i < 7; ++i) seven += (i ? "," : "") + Boost(100 + i, 1);
        assets_->Write(dir + "53.json", EquipmentJson(extra::Crowded, "Chest", "Common", seven));
    }

    InventoryItemInfoWindow* Info() {
        return WindowManager::GetWindow<InventoryItemInfoWindow>(WindowType::InventoryItemInfoWindow);
    }
    ItemLevelDownWindow* LevelDown() {
        return WindowManager::GetWindow<ItemLevelDownWindow>(WindowType::ItemLevelDownWindow);
    }
    // Settle comes before the window is handed back, so a caller can tap its buttons at once.
    InventoryItemInfoWindow* Open(int uniqueId) {
        InventoryItemInfoWindow::OpenWindowData(uniqueId);
        Settle();
        return Info();
    }
    // The shown rows' (count or rarity) texts, in order.
    std::vector<std::string> ShownRows() {
        std::vector<std::string> rows;
        for (auto& ref : Info()->characteristicItems) {
            auto* row = ref.get();
            if (!row->gameObject()->activeSelf()) continue;
            // A row whose count text is disabled announces a stat of the next rarity. The word
            // "unlock" is added here to tell the two kinds apart; it is not read from the window.
            rows.push_back(row->countText->enabled() ? row->countText->text : "unlock " + row->rarityText->text);
        }
        return rows;
    }
};

struct CountCase {
    float count;
    bool percent;
    bool plus;
    const char* text;
};

TEST_F(ItemInfoWindowTest, StatRowTemplateWritesItsAmount) {
    // A percent count is already in hundredths, so 15 reads "15%" and not "1500%". The sign
    // appears only on request, and 2.345 is shortened to two decimals.
    const CountCase cases[] = {
        {15, false, true, "+15"}, {15, true, true, "+15%"}, {12.5f, false, false, "12.5"}, {30, true, false, "30%"},
        {2.345f, false, false, "2.35"},
    };
    // Built straight from the template without a parent, so the row is tested apart from the
    // window that normally fills it.
    auto* go = engine::Templates::Instantiate(CharacteristicItem::kTemplateId, nullptr);
    auto* row = go->GetComponent<CharacteristicItem>();
    ASSERT_NE(row, nullptr);
    for (const auto& c : cases) {
        row->UpdateItem(3, "Power", c.count, std::nullopt, c.percent, c.plus);
        EXPECT_EQ(row->countText->text, c.text) << c.count;
        EXPECT_EQ(row->CurrId, 3);
    }
    int clicked = 0;
    row->Init([&](int id) { clicked = id; });
    // Invokes the handler directly, since a tap needs the row on screen. The callback must receive
    // the id from the last UpdateItem call, 3.
    row->button->onClick.Invoke();
    EXPECT_EQ(clicked, 3);
}

// The level bonus lands on the first stat only; a percent-only stat reads as percent; the
// result's new stat shows once, as an unlock of its rarity.
TEST_F(ItemInfoWindowTest, StatsShowTheLevelBonusAndTheNextRaritysNewStat) {
    // At level 4 the first stat grows from 10 to 15. The second has a flat amount of 0 and a share
    // of 0.15, which reads "+15%" with no level bonus added.
    Open(Give(extra::Shoes, 4));
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"+15", "+15%"}));

    WindowManager::CloseWindow(WindowType::InventoryItemInfoWindow, true);
    auto* info = Open(Give(extra::Cap, 0));
    // Stat 1 is in both Cap and its result, so it is listed once with Cap's own amount of 10; stat
    // 16 is found only in the result and becomes the unlock row.
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"+10", "unlock Uncommon"}));
    auto* unlock = info->characteristicItems[1].get();
    EXPECT_EQ(unlock->CurrId, 16);
    EXPECT_FLOAT_EQ(unlock->showable->alpha, 0.5f);
    EXPECT_TRUE(unlock->rarityShowable->activeSelf());
}

TEST_F(ItemInfoWindowTest, MoreStatsThanRowsFillTheRowsAndLogTheRest) {
    // Must exist before the window opens, because the rows are filled, and the message is logged,
    // during the opening.
    engine::LogCapture log;
    Open(Give(extra::Crowded));
    EXPECT_EQ(ShownRows().size(), static_cast<std::size_t>(ItemInfoWindowsBuilder::kCharacteristicRows));
    // With seven stats from 100 on, 106 comes last and is the one left without a row.
    EXPECT_EQ(log.Count("no row for stat 106"), 1);
}

struct MaxLevelCase {
    int gold;
    int level;
    int goldLeft;
};

TEST_F(ItemInfoWindowTest, MaxLevelReachesTheHighestAffordableLevel) {
    // The steps cost 50, 100, 150 and 200. With 200 gold, 50 + 100 are paid and the remaining 50
    // cannot buy the third step; 300 pays for exactly three; 1000 pays all four, 500 in total, and
    // stops at the maximum with 500 left.
    for (const auto& c : {MaxLevelCase{200, 2, 50}, MaxLevelCase{300, 3, 0}, MaxLevelCase{1000, 4, 500}}) {
        SCOPED_TRACE(c.gold);
        // Takes away what the previous case left over, which would otherwise raise the level that
        // can be paid for.
        Stock::Take(StaticIds::Gold, Stock::GetCount(StaticIds::Gold), AnalResType::None);
        Gold(c.gold);
        int id = Give(item::Gloves, 0);
        auto* info = Open(id);
        Tap(info->maxLevelButton.get());
        EXPECT_EQ(InventoryManager::GetInventoryItemLevel(id), c.level);
        EXPECT_EQ(Stock::GetCount(StaticIds::Gold), c.goldLeft);
        EXPECT_EQ(info->itemLevelText->text, "Lv." + std::to_string(c.level + 1));
        WindowManager::CloseWindow(WindowType::InventoryItemInfoWindow, true);
    }
}

// Level up stops at the maximum, and an item already above it (adds take any level) stays.
TEST_F(ItemInfoWindowTest, LevelUpStopsAtTheMaximumAndNeverPassesIt) {
    Gold(1000);
    int id = Give(item::Gloves, 3);
    auto* info = Open(id);
    EXPECT_EQ(info->levelUpButtonText->text, "Level Up");
    EXPECT_TRUE(info->levelUpCostItem->activeSelf());
    // The price of the step from level 3 to 4, which takes the 1000 gold down to 800.
    EXPECT_EQ(info->costItems[0]->countText->text, "200");
    Tap(info->levelUpButton.get());
    EXPECT_EQ(InventoryManager::GetInventoryItemLevel(id), 4);
    EXPECT_EQ(Stock::GetCount(StaticIds::Gold), 800);
    EXPECT_EQ(info->levelUpButtonText->text, "Max Level");
    EXPECT_FALSE(info->levelUpCostItem->activeSelf());
    // At the maximum a further tap must change nothing. Its effect on gold is covered by the last
    // check of the test, which still expects 800.
    Tap(info->levelUpButton.get());
    EXPECT_EQ(InventoryManager::GetInventoryItemLevel(id), 4);

    WindowManager::CloseWindow(WindowType::InventoryItemInfoWindow, true);
    // Two levels above the maximum of 4. Neither button may pull the item down to 4 or charge for
    // it.
    int above = Give(item::Gloves, 6);
    info = Open(above);
    EXPECT_EQ(info->levelUpButtonText->text, "Max Level");
    Tap(info->levelUpButton.get());
    Tap(info->maxLevelButton.get());
    EXPECT_EQ(InventoryManager::GetInventoryItemLevel(above), 6);
    EXPECT_EQ(Stock::GetCount(StaticIds::Gold), 800);
}

TEST_F(ItemInfoWindowTest, ShortOfGoldNothingLevels) {
    // One gold short of the 100 that the step from level 1 to 2 costs, so even a single level is
    // out of reach for both buttons.
    Gold(99);
    int id = Give(item::Gloves, 1);
    auto* info = Open(id);
    // A price that cannot be paid is wrapped in a colour tag, so the text is more than the bare
    // number.
    EXPECT_EQ(info->costItems[0]->countText->text, "<color=#FF4E4E>100</color>");
    Tap(info->levelUpButton.get());
    Tap(info->maxLevelButton.get());
    EXPECT_EQ(InventoryManager::GetInventoryItemLevel(id), 1);
    EXPECT_EQ(Stock::GetCount(StaticIds::Gold), 99);
}

TEST_F(ItemInfoWindowTest, LevelDownRefundsEveryLevelAndRefreshesTheInfoWindow) {
    int id = Give(item::Gloves, 3);
    auto* info = Open(id);
    Tap(info->levelDownButton.get());
    Settle();
    auto* down = LevelDown();
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::ItemLevelDownWindow));
    EXPECT_EQ(down->equipmentItemLevelText->text, "Lv.4");
    EXPECT_EQ(down->refaundEquipmentItemLevelText->text, "Lv.1");
    // Level 3 was reached by steps of 50, 100 and 150, so 300 comes back. Gold is the one thing
    // refunded, which leaves the second refund tile switched off.
    EXPECT_EQ(down->refuandItems[0]->countText->text, "300");
    EXPECT_FALSE(down->refuandItems[1]->gameObject()->activeSelf());

    Tap(down->levelDownButton.get());
    Settle();
    EXPECT_EQ(Stock::GetCount(StaticIds::Gold), 300);
    EXPECT_EQ(InventoryManager::GetInventoryItemLevel(id), 0);
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::ItemLevelDownWindow));
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::InventoryItemInfoWindow));
    // The info window stayed open underneath and was not opened again, so its new text shows that
    // it followed the level change.
    EXPECT_EQ(info->itemLevelText->text, "Lv.1");

    // At level 0 there is nothing to give back.
    Tap(info->levelDownButton.get());
    Settle();
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::ItemLevelDownWindow));
}

TEST_F(ItemInfoWindowTest, EquipAndUnequipFollowWhatTheUnitWears) {
    // The info window is opened with an item id alone, so the unit that puts the item on has to be
    // set first, by opening the inventory window for it.
    InventoryWindow::OpenWindowData(kUnitA);
    int id = Give(item::Helmet);
    auto* info = Open(id);
    EXPECT_TRUE(info->equipButton->gameObject()->activeSelf());
    EXPECT_FALSE(info->dequipButton->gameObject()->activeSelf());
    Tap(info->equipButton.get());
    Settle();
    EXPECT_TRUE(UnitInventoryEquipmentManager::IsEquipedItem(kUnitA, id));
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::InventoryItemInfoWindow));

    // Equipping closed the window, so it is opened again to see the buttons swapped for an item
    // that is now worn.
    info = Open(id);
    EXPECT_FALSE(info->equipButton->gameObject()->activeSelf());
    EXPECT_TRUE(info->dequipButton->gameObject()->activeSelf());
    Tap(info->dequipButton.get());
    Settle();
    EXPECT_FALSE(UnitInventoryEquipmentManager::IsEquipedItem(kUnitA, id));
}

TEST_F(ItemInfoWindowTest, ARarityWithoutARowHasMaximumLevelZero) {
    engine::LogCapture log;
    // Enough gold to pay for a level, so the refusal below comes from the maximum of 0 and not
    // from the price.
    Gold(1000);
    int id = Give(item::RareHelmet);
    auto* info = Open(id);
    EXPECT_EQ(info->maxItemLevel(), 0);
    EXPECT_TRUE(log.Contains("no EquipmentRarityData for rarity: Rare"));
    EXPECT_EQ(info->levelUpButtonText->text, "Max Level");
    Tap(info->levelUpButton.get());
    EXPECT_EQ(InventoryManager::GetInventoryItemLevel(id), 0);
}

TEST_F(ItemInfoWindowTest, ClosingUnhooksAndAZeroIdOpensNothing) {
    InventoryItemInfoWindow::OpenWindowData(0);
    Settle();
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::InventoryItemInfoWindow));

    Gold(1000);
    int id = Give(item::Gloves);
    auto* info = Open(id);
    WindowManager::CloseWindow(WindowType::InventoryItemInfoWindow);
    Settle();
    // The item in the store rises to level 1. A window still listening would show 1, but closing
    // has reset both its level and its item id to 0.
    InventoryManager::LevelUpItem(id, InventoryLevelUpgradeCost::GetItemUpgradeCost(0));
    EXPECT_EQ(info->itemLevel(), 0);  // no longer listening
    EXPECT_EQ(info->currItemId(), 0);
}

TEST_F(ItemInfoWindowTest, OwnerBadgeShowsOnlyOnWornItems) {
    int worn = Give(item::Helmet);
    int loose = Give(item::Gloves);
    UnitInventoryEquipmentManager::EquipItem(kUnitA, worn, EquipmentType::Head);
    auto* go = engine::CreateUIObject("Badge");
    auto* view = go->AddComponent<EquipmentBelongsView>();
    // The view sits on the very object it switches, so SetView turns its own object on and off.
    view->badge = go;
    view->SetView(worn);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(EquipmentBelongsView::FindOwner(worn), kUnitA);
    // Follows the worn item on purpose: the badge is on at this point, so being off afterwards is
    // a real change and not the starting state.
    view->SetView(loose);
    EXPECT_FALSE(go->activeSelf());
}

TEST(WeaponCharacteristicItemTest, BarFractionIsHeldToZeroToOne) {
    struct Case {
        float count, max, fraction;
    };
    // 1 of 4 gives 0.25, 8 of 4 is cut to 1 and -1 of 4 is raised to 0. A maximum of zero or less
    // gives a full bar, with no division by it.
    for (const auto& c : {Case{1, 4, 0.25f}, Case{8, 4, 1}, Case{-1, 4, 0}, Case{5, 0, 1}, Case{5, -2, 1}})
        EXPECT_FLOAT_EQ(WeaponCharacteristicItem::FillFraction(c.count, c.max), c.fraction) << c.count << "/" << c.max;
}

}  // namespace
}  // namespace qel::test
