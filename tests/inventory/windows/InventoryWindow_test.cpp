/*
 * Drives the inventory window with taps and manager calls, then reads back its bag tiles,
 * equipment slots, paging and attack text. Items go into the store first, the window is opened for
 * a unit, and later equips and level-ups reach it through event handlers keyed by the window.
 * Opening hooks those handlers and closing unhooks them, so several tests act after a close or a
 * second opening to see whether the picture still moves. Settle runs the clock after a tap that
 * starts a fade.
 */
#include "engine/Format.h"
#include "inventory/InventoryLevelUpgradeCost.h"
#include "inventory/windows/BagItemPanel.h"
#include "inventory/windows/BagTab.h"
#include "inventory/windows/EquipmentItem.h"
#include "inventory/windows/InventoryEquipmentContent.h"
#include "inventory/windows/InventoryItem.h"
#include "inventory/windows/InventoryItemInfoWindow.h"
#include "inventory/windows/InventoryWindow.h"
#include "inventory/windows/PersonageItem.h"
#include "inventory/windows/PersonageItemPanel.h"
#include "inventory/windows/InventoryWindowsTestSupport.h"
#include "progression/SquadSaveManager.h"
#include "progression/UnitUpgradeManager.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qel::test {
namespace {

class InventoryWindowTest : public InventoryWindowsTest {
protected:
    // Two units whose own attack is 10 and 20.
    void WriteData() override {
        InventoryTest::WriteData();
        WriteUnit(kUnitA, 10, 100);
        WriteUnit(kUnitB, 20, 100);
    }
    InventoryWindow* Window() { return WindowManager::GetWindow<InventoryWindow>(WindowType::InventoryWindow); }
    // The cast gives null when the panel holds another kind of content, and the callers
    // dereference the result unchecked.
    InventoryEquipmentContent* Bag() {
        return dynamic_cast<InventoryEquipmentContent*>(Window()->bagItemPanel->wContent.get());
    }
    // Unique ids of the bag's switched-on tiles, in order.
    std::vector<int> BagIds() {
        // The content can hold tiles that are switched off, so counting its items alone would say
        // too much.
        std::vector<int> ids;
        for (auto& ref : Bag()->items)
            if (ref->gameObject()->activeSelf()) ids.push_back(ref->UniqueId);
        return ids;
    }
    // at() throws for a slot without a tile, so a missing slot ends the test instead of adding an
    // empty entry.
    PersonageItem* Slot(InventoryEquipmentSlotType slot) {
        return Window()->personageItemPanel->personageItems.at(slot).get();
    }
    void OpenFor(int unitId) {
        InventoryWindow::OpenWindowData(unitId);
        Settle();
    }
};

TEST_F(InventoryWindowTest, BagHeightIsRowsOfFiveTimesRowPlusSpacing) {
    OpenFor(kUnitA);
    // A tile height of 100 makes the expected numbers exact: 5 tiles fill one row, 100 + 5 = 105;
    // a sixth starts a second row, 2 * 105 = 210; no tiles give height 0.
    engine::RectOf(Bag()->itemViewPrefab->gameObject())->setSizeDelta({100, 100});
    // Kept across the cases, because the store is not emptied between them: the rounds give 0, 5
    // and then 1 helmet.
    int held = 0;
    for (const auto& [tiles, height] : {std::pair{0, 0.0f}, std::pair{5, 105.0f}, std::pair{6, 210.0f}}) {
        SCOPED_TRACE(tiles);
        for (; held < tiles; ++held) Give(item::Helmet);
        Bag()->UpdateItems(EquipmentType::None, false);
        EXPECT_EQ(BagIds().size(), static_cast<std::size_t>(tiles));
        EXPECT_FLOAT_EQ(engine::RectOf(Bag()->gameObject())->sizeDelta().y, height);
    }
}

TEST_F(InventoryWindowTest, AUnitNeverShownGetsAnEmptyTableAndFadedSlots) {
    OpenFor(kUnitB);
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::InventoryWindow));
    const auto& table = UnitInventoryEquipmentManager::GetInventoryEquipedItemsThree(kUnitB);
    // The loop below would pass on an empty table, so this makes sure that opening the window
    // created the slots. An id of 0 marks a slot with nothing in it.
    EXPECT_FALSE(table.empty());
    for (const auto& [slot, id] : table) EXPECT_EQ(id, 0);
    ASSERT_EQ(Window()->personageItemPanel->personageItems.size(), 5u);
    for (auto& [slot, tile] : Window()->personageItemPanel->personageItems)
        EXPECT_FALSE(tile->showable->IsShow()) << static_cast<int>(slot);
}

// Equip through the info window from a tapped bag tile; unequip-all brings everything back.
TEST_F(InventoryWindowTest, WornItemsLeaveTheBagAndUnequipAllBringsThemBack) {
    int helmet = Give(item::Helmet);
    int gloves = Give(item::Gloves);
    OpenFor(kUnitA);
    ASSERT_EQ(BagIds().size(), 2u);
    auto tileOf = [&](int id) {
        for (auto& ref : Bag()->items)
            if (ref->UniqueId == id && ref->gameObject()->activeSelf()) return ref.get();
        // The cast gives this return the same type as the one above; a lambda with a deduced
        // return type would not accept a bare nullptr here.
        return static_cast<InventoryItem*>(nullptr);
    };
    Tap(tileOf(helmet));
    Settle();
    auto* info = WindowManager::GetWindow<InventoryItemInfoWindow>(WindowType::InventoryItemInfoWindow);
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::InventoryItemInfoWindow));
    Tap(info->equipButton.get());
    Settle();
    EXPECT_EQ(BagIds(), std::vector<int>{gloves});
    EXPECT_EQ(Slot(InventoryEquipmentSlotType::Head)->UniqueId, helmet);
    EXPECT_TRUE(Slot(InventoryEquipmentSlotType::Head)->showable->IsShow());

    // Equips past the window, with no tap and no Settle: the bag is already empty on the next
    // line, so the refresh happens inside the call.
    UnitInventoryEquipmentManager::EquipItem(kUnitA, gloves, EquipmentType::Gloves);
    EXPECT_TRUE(BagIds().empty());
    Tap(Window()->unequipALlButton.get());
    Settle();
    auto ids = BagIds();
    // The order in which items come back is not part of the test. The expected list relies on the
    // helmet, given first, having the lower id.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{helmet, gloves}));
    EXPECT_FALSE(Slot(InventoryEquipmentSlotType::Head)->showable->IsShow());
}

TEST_F(InventoryWindowTest, TheMarkedTabTappedAgainShowsEveryType) {
    int helmet = Give(item::Helmet);
    int gloves = Give(item::Gloves);
    OpenFor(kUnitA);
    auto& tabs = Window()->bagItemPanel->tabs;
    // Looks the tab up by its type, so the test does not depend on the order of the tabs.
    auto head = std::find_if(tabs.begin(), tabs.end(), [](auto& t) { return t->equipmentType == EquipmentType::Head; });
    ASSERT_NE(head, tabs.end());
    Tap((*head)->tabButton.get());
    EXPECT_EQ(BagIds(), std::vector<int>{helmet});
    EXPECT_TRUE(Window()->bagItemPanel->tabFocusImage->gameObject()->activeSelf());
    Tap((*head)->tabButton.get());
    EXPECT_EQ(BagIds().size(), 2u);
    // -1 stands for no marked tab; the bag is then unfiltered and the focus image is hidden.
    EXPECT_EQ(Window()->bagItemPanel->currentTabId, -1);
    EXPECT_FALSE(Window()->bagItemPanel->tabFocusImage->gameObject()->activeSelf());
    (void)gloves;
}

TEST_F(InventoryWindowTest, LevelUpMarkIsOffAtTheMaximumEvenWithGold) {
    Gold(10000);
    // One level below the maximum, so with enough gold the mark starts switched on.
    int below = Give(item::Helmet, 3);
    OpenFor(kUnitA);
    UnitInventoryEquipmentManager::EquipItem(kUnitA, below, EquipmentType::Head);
    EXPECT_TRUE(Slot(InventoryEquipmentSlotType::Head)->canLevelUpImage->activeSelf());
    // This step costs 200 of the 10000 gold, so a lack of gold cannot be what turns the mark off
    // afterwards.
    InventoryManager::LevelUpItem(below, InventoryLevelUpgradeCost::GetItemUpgradeCost(3));
    EXPECT_FALSE(Slot(InventoryEquipmentSlotType::Head)->canLevelUpImage->activeSelf());
}

TEST_F(InventoryWindowTest, AClosedWindowNoLongerRefreshes) {
    int helmet = Give(item::Helmet);
    OpenFor(kUnitA);
    OpenFor(kUnitA);  // opening again subscribes once
    WindowManager::CloseWindow(WindowType::InventoryWindow);
    Settle();
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::InventoryWindow));
    // A handler left over from either opening would take the helmet out of the bag here.
    UnitInventoryEquipmentManager::EquipItem(kUnitA, helmet, EquipmentType::Head);
    EXPECT_EQ(BagIds(), std::vector<int>{helmet});  // still the picture from before
}

TEST_F(InventoryWindowTest, OpenedByKindWithoutAUnitShowsTheFirstSquadUnit) {
    // Opening by type passes no unit id, so the window has to choose one itself: the first of the
    // squad.
    WindowManager::OpenWindow(WindowType::InventoryWindow);
    Settle();
    EXPECT_EQ(InventoryWindow::CetCurrUnitId(), kUnitA);
    EXPECT_TRUE(Window()->personageItemPanel->gameObject()->activeSelf());
}

// The second unit joins the squad; previous and next walk it, and only the shown unit's
// items move its attack text.
TEST_F(InventoryWindowTest, SteppingWalksTheSquadAndLeavesOneSubscriptionUntilClosed) {
    SquadSaveManager::Init();
    UnitUpgradeManager::OpenUnit(kUnitB);
    // The paging below follows this order: page 0 is kUnitA and page 1 is kUnitB.
    ASSERT_EQ(SquadSaveManager::GetSave(), (std::vector<int>{kUnitA, kUnitB}));
    Gold(10000);
    int gloves = Give(item::Gloves);
    OpenFor(kUnitA);
    auto* paging = Window()->leftRightButtonsComponent.get();
    // lastNum is the index of the last page, not the number of pages: two units give 1.
    EXPECT_EQ(paging->lastNum, 1);
    EXPECT_EQ(paging->currNum, 0);
    EXPECT_EQ(Window()->personageItemPanel->atkValueText->text, "10");

    // Steps right, left and right again, so the walk ends on the last unit, as the tap after the
    // loop needs.
    for (int unit : {kUnitB, kUnitA, kUnitB}) {
        Tap(unit == kUnitB ? paging->rightButton.get() : paging->leftButton.get());
        Settle();
        EXPECT_EQ(InventoryWindow::CetCurrUnitId(), unit);
        EXPECT_EQ(Window()->personageItemPanel->currId, unit);
    }
    // Stepping does not wrap round: the unit stays the same, and one open window shows that the
    // steps did not stack up new ones.
    Tap(paging->rightButton.get());  // already the last unit
    EXPECT_EQ(InventoryWindow::CetCurrUnitId(), kUnitB);
    EXPECT_EQ(WindowManager::OpenWindows().size(), 1u);
    // Each opening replaced the window's two subscriptions: one removal leaves none.
    for (auto* event : {&UnitInventoryEquipmentManager::OnEquipUpdate(), &InventoryManager::OnUpdateItemLevel()}) {
        ASSERT_TRUE(event->Contains(engine::HandlerKey(Window())));
        event->Remove(engine::HandlerKey(Window()));
        EXPECT_FALSE(event->Contains(engine::HandlerKey(Window())));
    }
    // The loop above took the window's handlers away. Without this opening the attack text would
    // not follow the equip and level-up below.
    OpenFor(kUnitB);

    UnitInventoryEquipmentManager::EquipItem(kUnitB, gloves, EquipmentType::Gloves);
    auto* attack = Window()->personageItemPanel->atkValueText.get();
    // The unit's own 20 plus the 2 that the gloves bring at level 0.
    EXPECT_EQ(attack->text, "22");
    InventoryManager::LevelUpItem(gloves, InventoryLevelUpgradeCost::GetItemUpgradeCost(0));
    // The expected text is worked out from the manager's boost for characteristic 3, so the bonus
    // per level is not fixed here. The check against 22 makes sure that the level-up changed the
    // value at all.
    const float levelled = 20 + UnitEquipmentBoosts::GetCharacteristicValue(kUnitB, 3);
    EXPECT_GT(levelled, 22);
    EXPECT_EQ(attack->text, engine::Format::ShortestDigits(levelled, 9));

    // No Settle follows: the handlers must be gone as soon as the call returns, not when a fade
    // ends.
    WindowManager::CloseWindow(WindowType::InventoryWindow);
    EXPECT_FALSE(UnitInventoryEquipmentManager::OnEquipUpdate().Contains(engine::HandlerKey(Window())));
    EXPECT_FALSE(InventoryManager::OnUpdateItemLevel().Contains(engine::HandlerKey(Window())));
}

TEST_F(InventoryWindowTest, TheResourceButtonTurnsBetweenTheBagAndTheResourcePage) {
    OpenFor(kUnitA);
    EXPECT_FALSE(Window()->IsResourcePageShown());
    Tap(Window()->resourcePageButton.get());
    EXPECT_TRUE(Window()->IsResourcePageShown());
    EXPECT_FALSE(Window()->bagItemPanel->gameObject()->activeSelf());
    // The same button leads back, so the page shown depends on the state before the tap.
    Tap(Window()->resourcePageButton.get());
    EXPECT_TRUE(Window()->bagItemPanel->gameObject()->activeSelf());
}

}  // namespace
}  // namespace qel::test
