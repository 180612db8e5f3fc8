// The main menu's bars: tabs that select one at a time and lock by level, the back bar and
// its way home, and the wallet bar with its third slot and its pause during a battle.
#include "app/start/Interface.h"
#include "core/flow/GameManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/Find.h"
#include "progression/ui/BarMenuButton.h"
#include "progression/ui/BottomBarMenu.h"
#include "progression/ui/ResourceBar.h"
#include "tests/progression/MenuTestSupport.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/CostWidgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qel::test {
namespace {

class MainMenuTest : public MenuTest {
protected:
    // Every subsystem's windows, for the inventory and merge windows the back bar serves.
    void BuildWholeInterface() {
        engine::Screen::SetSize(540, 960);
        BuildBaseSceneUI();
        WindowManager::Initialization();
        WindowManager::CloseAllWindows();
        WindowManager::OpenWindow(WindowType::BattleWindow);
        engine::Engine::Frame();
    }
    BottomBarMenu* Bar() { return engine::Find::ObjectOfType<BottomBarMenu>(); }
    ResourceBar* Wallet() { return engine::Find::ObjectOfType<ResourceBar>(); }
    BarMenuButton* TabOf(const std::string& name) {
        auto* go = engine::Find::ObjectByName(name + "Tab");
        return go ? go->GetComponent<BarMenuButton>() : nullptr;
    }
    void Click(const std::string& tab) {
        auto* t = TabOf(tab);
        ASSERT_NE(t, nullptr) << tab;
        t->button->onClick.Invoke();
    }
    static bool Open(WindowType type) { return WindowManager::IsWindowOpen(type); }
    // The selected look: the title shows and the tab stands wider.
    static bool LooksSelected(const BarMenuButton* tab) {
        return tab->titleText->enabled() && tab->rect->sizeDelta().x == tab->activeWidth;
    }
    static WindowType Top() {
        auto* w = WindowManager::GetCurrentWindow();
        return w ? w->windowType() : WindowType::None;
    }
    // What the wallet bar's active slots show: (id, count text).
    std::vector<std::pair<int, std::string>> Slots() {
        std::vector<std::pair<int, std::string>> out;
        for (auto& slot : Wallet()->items)
            if (auto* item = slot.get(); item && item->gameObject()->activeSelf())
                out.emplace_back(item->GetCurrId(), item->countText->text);
        return out;
    }
};

TEST_F(MainMenuTest, TheBarStartsOnTheBattleTabWithBuildingsLocked) {
    BuildMenus();
    auto* bar = Bar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->buttons.size(), 5u);
    EXPECT_EQ(bar->currSelectedIndex, 0);
    EXPECT_EQ(bar->Tab(0)->windowType, WindowType::BattleWindow);
    // The selected tab wears the active look, the others the default one.
    EXPECT_FLOAT_EQ(bar->Tab(0)->rect->sizeDelta().x, 256);
    EXPECT_FLOAT_EQ(bar->Tab(1)->rect->sizeDelta().x, 206);
    EXPECT_TRUE(bar->Tab(0)->titleText->enabled());
    EXPECT_FALSE(bar->Tab(1)->titleText->enabled());
    auto* buildings = TabOf("Buildings");
    EXPECT_FALSE(buildings->CanSelect());
    EXPECT_FALSE(buildings->iconImage->gameObject()->activeSelf());
    EXPECT_TRUE(buildings->lockImage->gameObject()->activeSelf());
}

// Clicks in turn from the battle window: which window is on top after each.
TEST_F(MainMenuTest, ClicksOnTabsFollowTheTabRules) {
    BuildMenus();
    struct Step {
        const char* tab;
        WindowType top;
        int selected;
    };
    const Step steps[] = {
        {"Battle", WindowType::BattleWindow, 0},     // the selected tab: nothing
        {"Buildings", WindowType::BattleWindow, 0},  // locked: nothing
        {"Squad", WindowType::SquadWindow, 1},
        {"Squad", WindowType::SquadWindow, 1},
        {"Battle", WindowType::BattleWindow, 0},
    };
    for (const auto& step : steps) {
        Click(step.tab);
        SCOPED_TRACE(step.tab);
        EXPECT_EQ(Top(), step.top);
        EXPECT_EQ(WindowManager::OpenWindows().size(), 1u);
        EXPECT_EQ(Bar()->currSelectedIndex, step.selected);
    }
    EXPECT_FALSE(Open(WindowType::SquadWindow));
}

TEST_F(MainMenuTest, ALockedTabOpensAtTheEndOfTheFirstBattlePlayedAtItsLevel) {
    Level(2);
    BuildMenus();
    auto* tab = TabOf("Buildings");
    ASSERT_EQ(tab->openAfterLvl, 3);
    // The battle played at level 2 ends before its win raises the level.
    GameManager::OnFinishLevel().Invoke(2);
    Level(3);
    EXPECT_TRUE(tab->lockImage->gameObject()->activeSelf());
    EXPECT_FALSE(tab->notification->activeSelf());
    // Now selectable, but it shows as locked until the next battle's end.
    GameManager::OnFinishLevel().Invoke(3);
    EXPECT_FALSE(tab->lockImage->gameObject()->activeSelf());
    EXPECT_TRUE(tab->iconImage->gameObject()->activeSelf());
    EXPECT_TRUE(tab->notification->activeSelf());
    Click("Buildings");
    EXPECT_EQ(Top(), WindowType::BuildingsWindow);
}

TEST_F(MainMenuTest, AStartUpAtTheLevelOpensTheTabWithoutAMark) {
    Level(3);
    BuildMenus();
    auto* tab = TabOf("Buildings");
    EXPECT_FALSE(tab->lockImage->gameObject()->activeSelf());
    EXPECT_TRUE(tab->iconImage->gameObject()->activeSelf());
    EXPECT_FALSE(tab->notification->activeSelf());
}

TEST_F(MainMenuTest, EachWindowShowsItsBar) {
    BuildWholeInterface();
    struct Row {
        WindowType type;
        bool tabBar, backBar;
    };
    const Row rows[] = {
        {WindowType::UnitUpgradeWindow, false, true}, {WindowType::BattleWindow, true, false},
        {WindowType::InventoryWindow, false, true},   {WindowType::SquadWindow, true, false},
        {WindowType::MergeWindow, false, true},       {WindowType::RankRewardWindow, false, true},
        // Windows in neither list leave the bars as they were.
        {WindowType::DetailsWindow, false, true},
    };
    for (const auto& row : rows) {
        WindowManager::OpenWindow(row.type);
        engine::Engine::RunSeconds(0.5);
        SCOPED_TRACE(static_cast<int>(row.type));
        EXPECT_EQ(Bar()->mainMenuShowable->IsShow(), row.tabBar);
        EXPECT_EQ(Bar()->backMenuShowable->IsShow(), row.backBar);
    }
}

// Home from a window opened over the squad tab closes everything, shows the battle window and
// selects the battle tab again, so the squad tab opens its window on the next click.
TEST_F(MainMenuTest, HomeReturnsToTheDefaultTab) {
    BuildMenus();
    Click("Squad");
    WindowManager::OpenWindow(WindowType::UnitUpgradeWindow);
    Bar()->backBattleButton->onClick.Invoke();
    EXPECT_EQ(Top(), WindowType::BattleWindow);
    EXPECT_EQ(WindowManager::OpenWindows().size(), 1u);
    EXPECT_EQ(Bar()->currSelectedIndex, 0);
    Click("Squad");
    EXPECT_EQ(Top(), WindowType::SquadWindow);
    // Back goes down the stack.
    WindowManager::OpenWindow(WindowType::UnitUpgradeWindow);
    Bar()->backButton->onClick.Invoke();
    EXPECT_EQ(Top(), WindowType::SquadWindow);
}

// However a window comes back (Back, Home), the tab of the open window is the one that looks
// selected, and the tab just left opens its window again on the next click.
TEST_F(MainMenuTest, TheSelectedLookFollowsTheOpenWindow) {
    BuildWholeInterface();
    struct Row {
        const char* tab;
        WindowType over;  // opened over the tab's window, or None
        bool home;        // Home, else Back
        WindowType top;
        int selected;
    };
    const Row rows[] = {
        {"Inventory", WindowType::None, false, WindowType::BattleWindow, 0},
        {"Inventory", WindowType::None, true, WindowType::BattleWindow, 0},
        {"Squad", WindowType::UnitUpgradeWindow, false, WindowType::SquadWindow, 1},
        {"Squad", WindowType::UnitUpgradeWindow, true, WindowType::BattleWindow, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.tab) + (row.home ? " home" : " back"));
        Click(row.tab);
        const WindowType tabWindow = Top();
        if (row.over != WindowType::None) WindowManager::OpenWindow(row.over);
        (row.home ? Bar()->backBattleButton : Bar()->backButton)->onClick.Invoke();
        EXPECT_EQ(Top(), row.top);
        EXPECT_EQ(Bar()->currSelectedIndex, row.selected);
        for (int i = 0; i < static_cast<int>(Bar()->buttons.size()); ++i)
            EXPECT_EQ(LooksSelected(Bar()->Tab(i)), i == row.selected) << "tab " << i;
        Click(row.tab);
        EXPECT_EQ(Top(), tabWindow);
        Bar()->backBattleButton->onClick.Invoke();
    }
}

// Each button the battle window shows keeps clear of the others, so a tap lands on the
// button the player sees there.
TEST_F(MainMenuTest, TheBattleWindowButtonsDoNotOverlap) {
    BuildWholeInterface();
    engine::Engine::RunSeconds(1);  // the window's fade in
    auto* battle = WindowManager::GetWindow(WindowType::BattleWindow);
    ASSERT_NE(battle, nullptr);
    std::vector<const engine::Button*> shown;
    for (auto* b : battle->gameObject()->GetComponentsInChildren<engine::Button>())
        if (engine::CanvasGroup::EffectiveFor(b->gameObject()).alpha > 0) shown.push_back(b);
    std::vector<std::string> names;
    for (auto* b : shown) names.push_back(b->gameObject()->name());
    for (const char* name : {"StartButton", "UpgradesButton", "OpenWeaponsButton"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const auto a = engine::RectOf(shown[i]->gameObject())->GetWorldCorners();
            const auto b = engine::RectOf(shown[j]->gameObject())->GetWorldCorners();
            const bool apart = a[2].x <= b[0].x || b[2].x <= a[0].x || a[2].y <= b[0].y || b[2].y <= a[0].y;
            EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
        }
}

TEST_F(MainMenuTest, TheWalletBarShowsAThirdResourceAndGoesBack) {
    Stock::Add(StaticIds::Gold, 120, AnalResType::None);
    Stock::Add(1200, 7, AnalResType::None);
    BuildMenus();
    using Slot = std::pair<int, std::string>;
    EXPECT_EQ(Slots(), (std::vector<Slot>{{StaticIds::Gold, "120"}, {StaticIds::Gem, "0"}}));
    Wallet()->UpdateResources(1200);
    EXPECT_EQ(Slots(), (std::vector<Slot>{{StaticIds::Gold, "120"}, {StaticIds::Gem, "0"}, {1200, "7"}}));
    // Only the battle window on top resets it through the window manager.
    WindowManager::OpenWindow(WindowType::UnitUpgradeWindow);
    WindowManager::UpdateResourceBar();
    EXPECT_EQ(Slots().size(), 3u);
    WindowManager::CloseWindow(WindowType::UnitUpgradeWindow);
    WindowManager::UpdateResourceBar();
    EXPECT_EQ(Slots().size(), 2u);
    Wallet()->UpdateResources(1200);
    Wallet()->ResetToDefaultResources();
    EXPECT_EQ(Slots(), (std::vector<Slot>{{StaticIds::Gold, "120"}, {StaticIds::Gem, "0"}}));
}

TEST_F(MainMenuTest, TooManyIdsFillTheSlotsThereAre) {
    BuildMenus();
    Wallet()->UpdateResources(std::vector<int>{StaticIds::Gold, StaticIds::Gem, 1200, 1201});
    EXPECT_EQ(Slots().size(), Wallet()->items.size());
    EXPECT_EQ(Slots().back().first, 1200);
}

TEST_F(MainMenuTest, NoCountMovesDuringABattle) {
    BuildMenus();
    Wallet()->UpdateResources(1200);
    auto gold = [this] { return Slots()[0].second; };
    Stock::Add(StaticIds::Gold, 5, AnalResType::None);
    EXPECT_EQ(gold(), "5");
    GameManager::OnStartLevel().Invoke(0);
    Stock::Add(StaticIds::Gold, 10, AnalResType::None);
    Stock::Add(1200, 2, AnalResType::None);
    EXPECT_EQ(gold(), "5");
    EXPECT_EQ(Slots()[2].second, "0");
    GameManager::OnFinishLevel().Invoke(0);
    Stock::Take(StaticIds::Gold, 3, AnalResType::None);
    EXPECT_EQ(gold(), "12");
    Stock::Add(1200, 1, AnalResType::None);
    EXPECT_EQ(Slots()[2].second, "3");
}

}  // namespace
}  // namespace qel::test
