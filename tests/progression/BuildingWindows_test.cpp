/*
 * Drives the buildings window and the upgrades window by taps and compares what they show with the
 * saved levels and the wallet. A test first opens buildings in the save manager and fills the
 * stock, then builds the menus, opens a window and clicks. Both stores are shared with the
 * windows, so the tests read them again after a click to see what a purchase changed or left
 * alone.
 */
#include "core/wallet/Stock.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/UI.h"
#include "progression/buildings/BuildingsUpgradeSaveManager.h"
#include "progression/ui/ResourceBar.h"
#include "progression/windows/BuildingUpgradesAbilityContent.h"
#include "progression/windows/BuildingUpgradesAbilityItem.h"
#include "progression/windows/BuildingUpgradesSelectedBuilding.h"
#include "progression/windows/BuildingUpgradesWindow.h"
#include "progression/windows/BuildingsWindow.h"
#include "progression/windows/BuildingsWindowContent.h"
#include "progression/windows/BuildingsWindowContentItem.h"
#include "tests/progression/BuildingWindowsTestSupport.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"

#include <string>
#include <vector>

namespace qel {
namespace {

using namespace test::buildings;
using Mgr = BuildingsUpgradeSaveManager;
using test::BuildingWindowsTest;
using test::kExtraBuildings;

TEST_F(BuildingWindowsTest, WithoutOpenBuildingsEveryCardStaysEmpty) {
    BuildMenus();
    OpenBuildingsTab();
    auto* content = Buildings()->content.get();
    // items holds just the cards bound to a building, while viewItems holds the fixed set of
    // cards, bound or not.
    EXPECT_TRUE(content->items().empty());
    for (auto& card : content->viewItems) EXPECT_TRUE(card->emptyShowable->IsShow());
    EXPECT_EQ(Text(content->countText), "0/20");
}

TEST_F(BuildingWindowsTest, CardsBindToOpenBuildingsAndOpenTheirUpgrades) {
    Mgr::OpenBuilding(kBarrack);
    Mgr::OpenBuilding(kTower);
    // 1500 is large enough for the card to shorten the count, to "1.5K".
    Stock::Add(MainOf(kTower), 1500, AnalResType::None);
    BuildMenus();
    OpenBuildingsTab();
    auto* content = Buildings()->content.get();
    ASSERT_EQ(content->items().size(), 2u);
    auto* first = content->viewItems[0].get();
    auto* second = content->viewItems[1].get();
    // Cards fill in the order the buildings were opened, here the barrack and then the tower.
    EXPECT_EQ(first->currId(), kBarrack);
    EXPECT_EQ(second->currId(), kTower);
    EXPECT_FALSE(second->emptyShowable->IsShow());
    EXPECT_TRUE(content->viewItems[2]->emptyShowable->IsShow());
    EXPECT_EQ(Text(second->titleText), "Building9001");
    EXPECT_EQ(Text(second->buildingResourceCountText), "1.5K");
    EXPECT_EQ(Text(content->countText), "2/20");

    Click(second->button.get());
    ASSERT_TRUE(Upgrades()->IsShow());
    EXPECT_EQ(Upgrades()->currId(), kTower);
    EXPECT_EQ(Text(Upgrades()->selectedBuilding->titleText), "Building9001");
    // The bar adds the building's own resource, and drops it again on close.
    EXPECT_EQ(Upgrades()->resourceBar()->currResIds(), (std::vector<int>{kGold, kGem, MainOf(kTower)}));
    WindowManager::CloseWindow(WindowType::BuildingUpgradesWindow);
    EXPECT_EQ(Upgrades()->resourceBar()->currResIds(), (std::vector<int>{kGold, kGem}));
}

TEST_F(BuildingWindowsTest, ASlotShowsItsLevelPowerPriceAndLock) {
    Mgr::OpenBuilding(kTower);
    Stock::Add(kGold, 100, AnalResType::None);
    BuildMenus();
    // Opens the window directly for one building, without going through a card.
    Upgrades()->OpenWindowData(kTower);
    auto* s0 = Slot(0);
    EXPECT_EQ(Text(s0->levelText), "Lv.1");
    EXPECT_EQ(Text(s0->powerText), "0\n<color=#00FF00>(+40)</color>");
    EXPECT_EQ(Price(s0), (std::vector<std::string>{CostItem::EnoughText(180, 100), CostItem::EnoughText(17, 0)}));
    // EnoughText builds the expectation above, so on its own that line would also pass if a short
    // price looked like any other. This one shows that it differs from the bare number.
    EXPECT_NE(Price(s0)[0], "180");  // short: marked
    EXPECT_FALSE(s0->lockShowable->IsShow());
    EXPECT_FALSE(s0->maxLvlText->activeSelf());
    EXPECT_EQ(Text(s0->typeText), "Core");
    EXPECT_EQ(Text(Slot(2)->typeText), "Ultimate");
    EXPECT_TRUE(Slot(1)->lockShowable->IsShow());
    // A newly opened building starts with its first slot at level 1 and the others at 0.
    EXPECT_EQ(Text(Slot(1)->levelText), "Lv.0");
    EXPECT_EQ(Text(Upgrades()->selectedBuilding->powerText), "40");
}

TEST_F(BuildingWindowsTest, APurchaseRaisesTheLevelTakesThePriceAndEveryPanelFollowsTheWallet) {
    Mgr::OpenBuilding(kTower);
    Stock::Add(kGold, 300, AnalResType::None);
    Stock::Add(MainOf(kTower), 40, AnalResType::None);
    BuildMenus();
    Upgrades()->OpenWindowData(kTower);
    EXPECT_TRUE(Slot(0)->canUpgradeNotificationImage->activeSelf());
    // The wallet of 300 and 40 covers both parts, so the prices stand unmarked.
    EXPECT_EQ(Price(Slot(1)), (std::vector<std::string>{"220", "20"}));
    std::vector<int> changed;
    // Collects the ids the event reports, to show that one click announces exactly one change, for
    // this building.
    Mgr::OnChangeLevel().Add(this, [&](int id) { changed.push_back(id); });

    Click(Slot(0)->upgradeButton.get());
    EXPECT_EQ(Mgr::GetLevel(kTower, 0), 2);
    EXPECT_EQ(changed, (std::vector<int>{kTower}));
    // The price was 180 gold and 17 of the tower's resource: 300 - 180 = 120 and 40 - 17 = 23.
    EXPECT_EQ(Stock::GetCount(kGold), 120);
    EXPECT_EQ(Stock::GetCount(MainOf(kTower)), 23);
    EXPECT_EQ(Text(Slot(0)->levelText), "Lv.2");
    EXPECT_EQ(Text(Slot(0)->powerText), "40\n<color=#00FF00>(+80)</color>");
    EXPECT_FALSE(Slot(0)->canUpgradeNotificationImage->activeSelf());
    // Another slot's price colours follow the smaller wallet.
    EXPECT_EQ(Price(Slot(1)), (std::vector<std::string>{CostItem::EnoughText(220, 120), "20"}));
    // The power counts up to its new value.
    EXPECT_TRUE(RunUntil([&] { return Text(Upgrades()->selectedBuilding->powerText) == "80"; }, 1.2));
    // The clock must have passed half a second when 80 appears, so a value that jumped there at
    // once would fail.
    EXPECT_GT(engine::Time::time(), 0.5);
}

TEST_F(BuildingWindowsTest, NothingHappensWithoutThePriceOrOnALockedOrFullSlot) {
    Mgr::OpenBuilding(kTower);
    Mgr::SetLevel(kTower, 2, 3);
    // One less than the 180 gold the first slot costs, while the other resource is plentiful, so
    // gold alone decides.
    Stock::Add(kGold, 179, AnalResType::None);
    Stock::Add(MainOf(kTower), 1000, AnalResType::None);
    BuildMenus();
    Upgrades()->OpenWindowData(kTower);
    EXPECT_TRUE(Slot(2)->maxLvlText->activeSelf());
    EXPECT_TRUE(Price(Slot(2)).empty());
    EXPECT_EQ(Text(Slot(2)->powerText), "80");
    int changes = 0;
    Mgr::OnChangeLevel().Add(this, [&](int) { ++changes; });
    // Gold is plentiful for the next two clicks, so only the lock and the maximum level can stop
    // them. The same amount is taken away afterwards, which leaves 179 again.
    Stock::Add(kGold, 100000, AnalResType::None);
    Click(Slot(1)->upgradeButton.get());  // locked
    Click(Slot(2)->upgradeButton.get());  // at its maximum
    Stock::Take(kGold, 100000, AnalResType::None);
    Click(Slot(0)->upgradeButton.get());  // one gold short
    EXPECT_EQ(changes, 0);
    // The first slot keeps its starting level, the second stays locked at 0 and the third stays at
    // the 3 set above.
    EXPECT_EQ(Mgr::GetLevels(kTower), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(Stock::GetCount(kGold), 179);
}

#if !QEL_DEVTOOLS
TEST_F(BuildingWindowsTest, LeftShiftChangesNothingInAPlayersBuild) {
    Mgr::OpenBuilding(kTower);
    BuildMenus();
    Upgrades()->OpenWindowData(kTower);
    // The key stays down through both clicks; the fixture's teardown releases it.
    engine::Input::PressKey(engine::KeyCode::LeftShift);
    engine::Engine::Frame();
    // The wallet is empty here, so an ordinary purchase can't raise either slot and a changed
    // level could only come from the key.
    Click(Slot(1)->upgradeButton.get());
    Click(Slot(0)->upgradeButton.get());
    EXPECT_EQ(Mgr::GetLevels(kTower), (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(Slot(1)->lockShowable->IsShow());
}
#endif

TEST_F(BuildingWindowsTest, TheArrowsBrowseTheOpenBuildings) {
    Mgr::OpenBuilding(kTower);
    Mgr::OpenBuilding(kBarrack);
    BuildMenus();
    Upgrades()->OpenWindowData(kTower);
    auto* pager = Upgrades()->leftRightButtonsComponent.get();
    // Pages count from zero: two open buildings give a last page of 1, and the tower, opened
    // first, is page 0.
    EXPECT_EQ(pager->lastNum, 1);
    EXPECT_EQ(pager->currNum, 0);
    Click(pager->rightButton.get());
    EXPECT_EQ(Upgrades()->currId(), kBarrack);
    EXPECT_EQ(pager->currNum, 1);
    // Paging swaps the building's own resource in the bar: the tower's has gone and the barrack's
    // stands in its place.
    EXPECT_EQ(Upgrades()->resourceBar()->currResIds(), (std::vector<int>{kGold, kGem, MainOf(kBarrack)}));
    EXPECT_EQ(Text(Slot(0)->powerText), "0\n<color=#00FF00>(+40)</color>");
    Click(pager->leftButton.get());
    EXPECT_EQ(Upgrades()->currId(), kTower);
}

// Views fixed in number: a list longer than the views fills them and logs the rest, a shorter
// one switches the other views off.
TEST_F(BuildingWindowsTest, SlotPanelsFollowTheLengthOfTheAbilityList) {
    Mgr::OpenBuilding(kShort);
    Mgr::OpenBuilding(kLong);
    BuildMenus();
    Upgrades()->OpenWindowData(kShort);
    EXPECT_TRUE(Slot(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Slot(1)->gameObject()->activeSelf());
    EXPECT_FALSE(Slot(2)->gameObject()->activeSelf());
    // Switches building without closing the window, so the two slots turned off by the short list
    // have to come back on.
    Upgrades()->OpenWindowData(kLong);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Slot(i)->gameObject()->activeSelf());
        EXPECT_EQ(Slot(i)->currAbilityId(), AbilityOf(kTower, i));
    }
}

TEST_F(BuildingWindowsTest, OneOpenBuildingMoreThanCardsFillsEveryCard) {
    Mgr::OpenBuilding(kTower);
    Mgr::OpenBuilding(kBarrack);
    for (int id : kExtraBuildings) Mgr::OpenBuilding(id);  // seven open, six cards
    BuildMenus();
    OpenBuildingsTab();
    auto* content = Buildings()->content.get();
    ASSERT_EQ(content->viewItems.size(), 6u);
    EXPECT_EQ(content->items().size(), 6u);
    // The tower and the barrack take cards 0 and 1, so cards 2 to 5 go to the first four extra
    // buildings. The fifth finds no card and is left out.
    EXPECT_EQ(content->viewItems[5]->currId(), kExtraBuildings[3]);
    EXPECT_EQ(content->items().count(kExtraBuildings[4]), 0u);
    // The text counts the six bound cards, not the seven open buildings.
    EXPECT_EQ(Text(content->countText), "6/20");
}

TEST_F(BuildingWindowsTest, ABuildingOpenedLaterKeepsEveryCardOnItsBuilding) {
    Mgr::GetBuildingSave(kBarrack);  // its record comes first, still closed
    Mgr::OpenBuilding(kTower);
    BuildMenus();
    OpenBuildingsTab();
    auto* content = Buildings()->content.get();
    EXPECT_EQ(content->viewItems[0]->currId(), kTower);
    // In record order the barrack would now come before the tower. The tower must keep card 0 all
    // the same, and the barrack takes the next free one.
    Mgr::OpenBuilding(kBarrack);
    // The window is closed and opened again to take up the new building, so the binding has to
    // survive reopening.
    WindowManager::CloseWindow(WindowType::BuildingsWindow);
    OpenBuildingsTab();
    EXPECT_EQ(content->viewItems[0]->currId(), kTower);
    EXPECT_EQ(content->viewItems[1]->currId(), kBarrack);
    EXPECT_EQ(Text(content->countText), "2/20");
}

}  // namespace
}  // namespace qel
