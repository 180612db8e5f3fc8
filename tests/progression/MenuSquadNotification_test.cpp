// The squad tab's dot: news (a unit opened, an item added) until the tab is clicked, and an
// affordable level of any open unit whenever the battle or squad window opens.
#include "core/wallet/Stock.h"
#include "engine/Find.h"
#include "inventory/InventoryManager.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/ui/BarMenuButton.h"
#include "progression/ui/MenuBuildingNotification.h"
#include "progression/ui/MenuSquadNotification.h"
#include "tests/progression/MenuTestSupport.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class MenuSquadDotTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // 168 in the squad, 173 open outside it, 186 never opened.
        Progress({{168, 0}, {173, 0}}, {168});
    }
    MenuSquadNotification* Dot() {
        auto* tab = engine::Find::ObjectByName("SquadTab");
        return tab ? tab->GetComponent<MenuSquadNotification>() : nullptr;
    }
    bool Lit() { return Dot()->notificationImage->activeSelf(); }
    void ClickTab() { Dot()->button->onClick.Invoke(); }
};

struct WalletRow {
    int resource;  // 0: nothing in the wallet
    int count;
    bool lit;
};

class MenuSquadDotWalletTest : public MenuSquadDotTest, public ::testing::WithParamInterface<WalletRow> {};

// A level costs 5 of the unit's own resource at level 0.
TEST_P(MenuSquadDotWalletTest, LightsWhenSomeOpenUnitCanLevelUp) {
    if (GetParam().resource) Stock::Add(GetParam().resource, GetParam().count, AnalResType::None);
    BuildMenus();
    ASSERT_NE(Dot(), nullptr);
    EXPECT_EQ(Lit(), GetParam().lit);
}

INSTANTIATE_TEST_SUITE_P(Wallets, MenuSquadDotWalletTest,
                         ::testing::Values(WalletRow{0, 0, false},        // nothing to pay with
                                           WalletRow{1200, 4, false},     // one short for the squad's unit
                                           WalletRow{1200, 5, true},      // exactly its price
                                           WalletRow{1201, 5, true},      // an open unit outside the squad
                                           WalletRow{1205, 50, false}));  // a unit not open

TEST_F(MenuSquadDotTest, NewsShowUntilTheTabIsClicked) {
    BuildMenus();
    EXPECT_FALSE(Lit());
    UnitUpgradeManager::OpenUnit(176);
    EXPECT_TRUE(Lit());
    ClickTab();
    EXPECT_FALSE(Lit());
    InventoryManager::Initialization();
    InventoryManager::Add(InventoryManager::GenerateUniqueItemId(), setup::CommonHead, 1);
    EXPECT_TRUE(Lit());
    ClickTab();
    EXPECT_FALSE(Lit());
}

TEST_F(MenuSquadDotTest, AffordabilityIsAskedAgainOnlyWhenItsWindowsOpen) {
    BuildMenus();
    Stock::Add(1200, 5, AnalResType::None);
    EXPECT_FALSE(Lit());
    WindowManager::OpenWindow(WindowType::DetailsWindow);
    EXPECT_FALSE(Lit());
    WindowManager::OpenWindow(WindowType::SquadWindow);
    EXPECT_TRUE(Lit());
    // A click clears the news, not the affordable level.
    ClickTab();
    EXPECT_TRUE(Lit());
    Stock::Take(1200, 5, AnalResType::None);
    WindowManager::OpenWindow(WindowType::BattleWindow);
    EXPECT_FALSE(Lit());
}

TEST_F(MenuSquadDotTest, BothDotsSitOnTheirTabs) {
    BuildMenus();
    auto* buildings = engine::Find::ObjectByName("BuildingsTab");
    ASSERT_NE(buildings, nullptr);
    auto* dot = buildings->GetComponent<MenuBuildingNotification>();
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->button.get(), buildings->GetComponent<BarMenuButton>()->button.get());
    EXPECT_EQ(Dot()->button.get(), engine::Find::ObjectByName("SquadTab")->GetComponent<BarMenuButton>()->button.get());
    EXPECT_FALSE(dot->notificationImage->activeSelf());
}

}  // namespace
}  // namespace qel::test
