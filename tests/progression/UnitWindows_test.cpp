// The unit window and the details list: what a unit at a level shows and costs, one paid
// upgrade, browsing, the wallet bar's third slot, the gear and details buttons, and the
// details rows after moving to a unit with fewer characteristics.
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/ui/UI.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "inventory/windows/InventoryWindow.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/squad/DetailsCharacteristicItem.h"
#include "progression/squad/DetailsContent.h"
#include "progression/squad/UnitUpgradeInfo.h"
#include "progression/squad/UnitUpgradeStatsAndAbility.h"
#include "progression/ui/ResourceBar.h"
#include "progression/windows/DetailsWindow.h"
#include "tests/progression/SquadWindowsTestSupport.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/TweenAnimations.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qel::test {
namespace {

// Gives three units known stats, so that the numbers shown can be worked out by hand. 168 has four
// characteristics and 173 two, which the details test needs to see rows switch off.
class UnitWindowTest : public SquadWindowsTest {
protected:
    void SetUp() override {
        SquadWindowsTest::SetUp();
        // The fraction in 2002 checks that values are not rounded to whole numbers when shown.
        UnitStats(168, Boost(1, 120) + "," + Boost(3, 100) + "," + Boost(2002, 2.5f) + "," + Boost(169, 1));
        UnitStats(173, Boost(1, 90) + "," + Boost(3, 60));
        UnitStats(184, Boost(1, 70) + "," + Boost(3, 40));
        for (auto [id, name] : {std::pair{1, "Health"}, std::pair{3, "Power"}, std::pair{2002, "Moves"},
                                std::pair{169, "Radius"}})
            assets().Write("Data/Entities/Characteristic/" + std::to_string(id) + ".json",
                           EntityJson(id, "Characteristic", name));
    }
    // Squad [168, 173, 176]; 188, 184, 186 opened after them, outside it.
    void Menus(int level168 = 0) {
        // The order of this list matters: units outside the squad are browsed in opening order,
        // 188, 184, 186.
        Progress({{168, level168}, {173, 0}, {176, 0}, {188, 0}, {184, 0}, {186, 0}}, {168, 173, 176});
        BuildAll();
    }
    static UnitUpgradeStatsAndAbility* Stats() { return Unit()->statsAndAbility.get(); }
    static std::string LevelText() { return Unit()->unitUpgradeInfo->lvlText->text; }
    static bool Locked() { return Stats()->sAbilityLockImage->IsShow(); }
    // Reads the x scale alone; it is 1 at rest and above 1 while a pump animation is running.
    static float Scale(const engine::Component* c) { return c->transform()->localScale().x; }
    static std::string ButtonSprite() { return Unit()->upgradeButton->GetComponent<engine::Image>()->sprite; }
};

// One level below the special ability's unlock, with an empty wallet.
TEST_F(UnitWindowTest, LevelThreeShowsFourLockedSpecialAndPriceFive) {
    Menus(3);
    UnitUpgradeWindow::OpenWindowData(168);
    engine::Engine::RunSeconds(0.5);
    EXPECT_TRUE(Unit()->IsShow());
    // The window shows the stored level plus one, so stored level 3 reads "4".
    EXPECT_EQ(LevelText(), "4");
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Unit()->upgradeCostItem->countText->text, "5");
    EXPECT_FALSE(Unit()->CanUpgradeNow());
    // Health 120 and power 100 of its own, each with the level's bonus of 4 a level.
    EXPECT_EQ(Stats()->hpValueText->text, "132");
    // 100 + 3 * 4 = 112.
    EXPECT_EQ(Stats()->atkValueText->text, "112");
}

// Goes from level 3 to 4, the step that opens the special ability, with exactly the price in
// stock.
TEST_F(UnitWindowTest, ExactPriceBuysOneLevelThenTheButtonIsOff) {
    Menus(3);
    const int res = setup::ResourceOf(168);
    Stock::Add(res, 5, AnalResType::None);
    UnitUpgradeWindow::OpenWindowData(168);
    engine::Engine::RunSeconds(0.5);
    ASSERT_TRUE(Unit()->CanUpgradeNow());
    EXPECT_EQ(ButtonSprite(), "ButtonActive");

    Tap(Unit()->upgradeButton.get());
    // A short run catches the pumps while they are still scaled up; the texts and the button are
    // checked after a longer one.
    engine::Engine::RunSeconds(0.1);
    EXPECT_GT(Scale(Stats()->sAbilityPumpAnim.get()), 1.01f);  // the special ability opens at this level
    EXPECT_GT(Scale(Stats()->hpPumpAnim.get()), 1.01f);
    engine::Engine::RunSeconds(0.5);
    EXPECT_EQ(UnitUpgradeManager::GetLevel(168), 4);
    EXPECT_EQ(LevelText(), "5");
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Stock::GetCount(res), 0);
    // Level 4 costs 5 again, but the purchase emptied the stock.
    EXPECT_FALSE(Unit()->CanUpgradeNow());
    EXPECT_EQ(ButtonSprite(), "ButtonInactive");
    // 120 + 4 * 4 = 136.
    EXPECT_EQ(Stats()->hpValueText->text, "136");

    // Without the price a click buys nothing.
    Tap(Unit()->upgradeButton.get());
    engine::Engine::Frame();
    EXPECT_EQ(UnitUpgradeManager::GetLevel(168), 4);
}

// From level 1 to 2 the level text still pumps, while the special ability keeps its scale of 1 and
// stays locked.
TEST_F(UnitWindowTest, AnUpgradeBelowTheUnlockLevelDoesNotPumpTheSpecialAbility) {
    Menus(1);
    Stock::Add(setup::ResourceOf(168), 5, AnalResType::None);
    UnitUpgradeWindow::OpenWindowData(168);
    engine::Engine::RunSeconds(0.5);
    Tap(Unit()->upgradeButton.get());
    engine::Engine::RunSeconds(0.1);
    EXPECT_FLOAT_EQ(Scale(Stats()->sAbilityPumpAnim.get()), 1);
    EXPECT_GT(Scale(Unit()->unitUpgradeInfo->levelPumpAnim.get()), 1.01f);
    EXPECT_TRUE(Locked());
}

// One browsing case: the unit the window opens on, the direction, the number of clicks and the
// unit it should end on.
struct BrowseRow {
    int open;
    bool next;  // else previous
    int clicks;
    int expected;
};

class UnitBrowseTest : public UnitWindowTest, public ::testing::WithParamInterface<BrowseRow> {};

// The group is chosen by the unit opened: the squad 168, 173, 176, or the others 188, 184, 186.
// Browsing stops at both ends of a group and does not wrap, so five clicks right from 188 pass 184
// and rest on 186.
TEST_P(UnitBrowseTest, ArrowsStayInTheUnitsGroup) {
    const auto row = GetParam();
    Menus();
    UnitUpgradeWindow::OpenWindowData(row.open);
    engine::Engine::RunSeconds(0.5);
    auto* arrows = Unit()->leftRightButtonsComponent.get();
    for (int i = 0; i < row.clicks; ++i) {
        Tap(row.next ? arrows->rightButton.get() : arrows->leftButton.get());
        engine::Engine::RunSeconds(0.3);
    }
    EXPECT_EQ(Unit()->currId, row.expected);
    // The info panel keeps an id of its own, which has to move along with the window's.
    EXPECT_EQ(Unit()->unitUpgradeInfo->currId, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Groups, UnitBrowseTest,
                         ::testing::Values(BrowseRow{188, true, 1, 184},   // outside: the squad is skipped
                                           BrowseRow{188, true, 5, 186},   // and the last one stays
                                           BrowseRow{184, false, 3, 188},  // never back into the squad
                                           BrowseRow{173, false, 1, 168},  // inside: the squad only
                                           BrowseRow{176, true, 2, 176}));

// The third slot belongs to the unit window: opening adds the unit's resource after gold and gems,
// and closing takes it away again.
TEST_F(UnitWindowTest, TheWalletBarShowsTheUnitsResourceUntilTheWindowCloses) {
    Menus();
    auto* bar = engine::Find::ObjectOfType<ResourceBar>(true);
    ASSERT_NE(bar, nullptr);
    UnitUpgradeWindow::OpenWindowData(173);
    EXPECT_EQ(bar->currResIds(), (std::vector<int>{StaticIds::Gold, StaticIds::Gem, setup::ResourceOf(173)}));
    WindowManager::CloseWindow(WindowType::UnitUpgradeWindow);
    EXPECT_EQ(bar->currResIds(), (std::vector<int>{StaticIds::Gold, StaticIds::Gem}));
}

// 184 has one ability, so its special panel is hidden. Moving on to 188 without closing checks
// that the panel comes back for a unit with two.
TEST_F(UnitWindowTest, ShortAbilityListShowsOnlyTheSlotsItHas) {
    Menus();
    UnitUpgradeWindow::OpenWindowData(184);
    EXPECT_TRUE(Stats()->abilityPanel->activeSelf());
    EXPECT_FALSE(Stats()->sAbilityPanel->activeSelf());
    UnitUpgradeWindow::OpenWindowData(188);
    EXPECT_TRUE(Stats()->sAbilityPanel->activeSelf());
}

// The dot tells of gear the unit could use. It is off with an empty inventory and turns on when
// the helmet arrives, while the window is already open.
TEST_F(UnitWindowTest, GearOpensTheUnitsEquipmentAndClearsItsDot) {
    Menus();
    UnitUpgradeWindow::OpenWindowData(173);
    engine::Engine::RunSeconds(0.5);
    auto* dot = Unit()->unitUpgradeInfo->gearButtonShowableNotification.get();
    EXPECT_FALSE(dot->IsShow());
    Items({{setup::CommonHead, 0}});
    EXPECT_TRUE(dot->IsShow());
    Tap(Unit()->unitUpgradeInfo->gearButton.get());
    engine::Engine::RunSeconds(0.5);
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::InventoryWindow));
    EXPECT_EQ(InventoryWindow::CetCurrUnitId(), 173);
    // Nothing was equipped: opening the inventory for this unit is enough to clear the dot.
    EXPECT_FALSE(dot->IsShow());
}

class DetailsTest : public UnitWindowTest {
protected:
    static DetailsContent* Content() { return Window<DetailsWindow>(WindowType::DetailsWindow)->content.get(); }
    // Reads the rows as "name=value" and skips the inactive ones, which stay in viewItems for
    // reuse.
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (auto& row : Content()->viewItems)
            if (row->gameObject()->activeSelf()) rows.push_back(row->nameText->text + "=" + row->valueText->text);
        return rows;
    }
};

// Moves from four characteristics to two, so rows left on from the first unit would show up as
// extra entries.
TEST_F(DetailsTest, RowsFollowTheUnitAndSwitchOffPastItsList) {
    Menus(2);
    // EquipItem takes the id that Items returns for the helmet, not the CommonHead constant.
    const int head = Items({{setup::CommonHead, 0}}).front();
    UnitInventoryEquipmentManager::EquipItem(168, head, EquipmentType::Head);
    UnitUpgradeWindow::OpenWindowData(168);
    engine::Engine::RunSeconds(0.5);
    Tap(Unit()->unitUpgradeInfo->detailsButton.get());
    engine::Engine::Frame();
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::DetailsWindow));
    // Health: 120 own, 8 of level 2, 10 of the helmet; power: 100 and 8.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Health=138", "Power=108", "Moves=2.5", "Radius=1"}));
    EXPECT_EQ(Content()->ShownRows(), 4);

    // The details are closed before the arrow of the unit window is tapped, then opened again for
    // the new unit.
    WindowManager::CloseWindow(WindowType::DetailsWindow);
    Tap(Unit()->leftRightButtonsComponent->rightButton.get());  // on to 173, with two stats
    engine::Engine::RunSeconds(0.3);
    ASSERT_EQ(Unit()->currId, 173);
    Tap(Unit()->unitUpgradeInfo->detailsButton.get());
    engine::Engine::Frame();
    // 173 is at level 0 and wears nothing, so its own 90 and 60 appear unchanged.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Health=90", "Power=60"}));
    const float row = Content()->itemViewPrefab->rect().height;
    // With two entries shown the content shrinks to one row's height plus one spacing.
    EXPECT_FLOAT_EQ(engine::RectOf(Content()->gameObject())->sizeDelta().y, row + DetailsContent::kRowSpacing);
}

// Thirteen characteristics, ids 500 to 512 with values 0 to 12, meet a list of twelve rows. The
// list must not grow or run past its end.
TEST_F(DetailsTest, MoreStatsThanRowsFillTheRowsAndLogTheRest) {
    std::string boosts;
    // The comma goes before each entry but the first, which keeps the joined list valid JSON.
    for (int i = 0; i < 13; ++i) boosts += (i ? "," : "") + Boost(500 + i, static_cast<float>(i));
    UnitStats(176, boosts);
    Menus();
    DetailsWindow::OpenWindowData(176);
    ASSERT_EQ(Content()->viewItems.size(), 12u);
    // The first value is 0 and still takes up a row.
    EXPECT_EQ(Content()->ShownRows(), 12);
    // The twelfth row holds id 511 with value 11. No characteristic entity was written for it, so
    // the name is empty.
    EXPECT_EQ(Rows().back(), "=11");
}

}  // namespace
}  // namespace qel::test
