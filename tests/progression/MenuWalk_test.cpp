// The main menu from a fresh start, headless and by taps: the run lands on the battle window
// with its squad, location and bars, each open tab leads to its window and the bars follow,
// Home goes back to the battle tab, and Start leads into the opponent search. A later run at
// level 3 finds the buildings tab open.
#include "battle/flow/InGameManager.h"
#include "core/flow/TutorialPanel.h"
#include "core/levels/LevelsManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "core/world/WorldManager.h"
#include "engine/Find.h"
#include "engine/Random.h"
#include "engine/ui/UI.h"
#include "flow/FlowTestSupport.h"
#include "progression/QuestManager.h"
#include "progression/ui/BarMenuButton.h"
#include "progression/ui/BottomBarMenu.h"
#include "progression/ui/MenuBuildingNotification.h"
#include "progression/ui/MenuSquadNotification.h"
#include "progression/ui/ResourceBar.h"
#include "progression/windows/BattleWindow.h"
#include "progression/windows/BattleWindowLocationBackground.h"
#include "progression/windows/BattleWindowLocationLevels.h"
#include "progression/windows/BattleWindowSquad.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

class MenuWalk : public Flow {
protected:
    static engine::Vector2 CenterOf(const engine::Component* c) {
        auto corners = engine::RectOf(c->gameObject())->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    static void Tap(const engine::Component* c) {
        engine::EventSystem::current()->PointerDown(CenterOf(c));
        engine::EventSystem::current()->PointerUp(CenterOf(c));
        engine::Engine::RunSeconds(0.4);  // the bars' fades
    }
    static bool Open(WindowType type) { return WindowManager::IsWindowOpen(type); }
    static WindowType Top() {
        auto* w = WindowManager::GetCurrentWindow();
        return w ? w->windowType() : WindowType::None;
    }
    static BottomBarMenu* Bar() { return engine::Find::ObjectOfType<BottomBarMenu>(); }
    static BarMenuButton* TabOf(const std::string& name) {
        auto* go = engine::Find::ObjectByName(name + "Tab");
        return go ? go->GetComponent<BarMenuButton>() : nullptr;
    }
    static void TapTab(const std::string& name) {
        auto* tab = TabOf(name);
        ASSERT_NE(tab, nullptr) << name;
        Tap(tab->button.get());
    }
    static bool TabBarShown() { return Bar()->mainMenuShowable->IsShow(); }
    static bool BackBarShown() { return Bar()->backMenuShowable->IsShow(); }

    void FreshStart(std::uint32_t seed) {
        engine::Random::InitState(seed);
        GameStartOptions options;
        options.withFpsTest = false;
        StartGame(options);
        ASSERT_TRUE(RunUntil([] { return WorldManager::IsInitialization() && Open(WindowType::BattleWindow); }, 10));
        // The tutorial level's tap-to-start panel covers the menu; the menu is what is walked.
        if (auto* panel = TutorialPanel::Instance()) panel->Hide();
        engine::Engine::RunSeconds(0.5);
    }
};

TEST_F(MenuWalk, AFreshStartLandsOnTheBattleWindowAndWalksTheOpenTabs) {
    FreshStart(3);
    auto* battle = WindowManager::GetWindow<BattleWindow>(WindowType::BattleWindow);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(Top(), WindowType::BattleWindow);
    EXPECT_TRUE(battle->startButton->gameObject()->activeInHierarchy());
    // The squad of one stands in the centre; the first location's first level.
    EXPECT_TRUE(battle->squad->squadImages[1]->gameObject()->activeSelf());
    EXPECT_FALSE(battle->squad->squadImages[0]->gameObject()->activeSelf());
    EXPECT_EQ(battle->locationLevels->levelText->text, "Area 1/3");
    EXPECT_EQ(battle->locationBackground->titleText->text, "1. Trenches");
    // The bars: tabs with the battle tab selected, the wallet with gold and gems, the dots.
    EXPECT_TRUE(TabBarShown());
    EXPECT_FALSE(BackBarShown());
    EXPECT_EQ(Bar()->currSelectedIndex, Bar()->defaultSelectedIndex);
    auto* wallet = engine::Find::ObjectOfType<ResourceBar>();
    ASSERT_NE(wallet, nullptr);
    EXPECT_TRUE(wallet->showable->IsShow());
    EXPECT_EQ(wallet->currResIds(), (std::vector<int>{StaticIds::Gold, StaticIds::Gem}));
    EXPECT_NE(TabOf("Squad")->GetComponent<MenuSquadNotification>(), nullptr);
    EXPECT_NE(TabOf("Buildings")->GetComponent<MenuBuildingNotification>(), nullptr);

    struct Step {
        const char* tab;
        WindowType top;
        bool tabBar;
    };
    const Step steps[] = {
        {"Squad", WindowType::SquadWindow, true},
        {"Buildings", WindowType::SquadWindow, true},  // locked below level 3
        {"Inventory", WindowType::InventoryWindow, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tab);
        TapTab(step.tab);
        EXPECT_EQ(Top(), step.top);
        EXPECT_EQ(WindowManager::OpenWindows().size(), 1u);
        EXPECT_EQ(TabBarShown(), step.tabBar);
        EXPECT_EQ(BackBarShown(), !step.tabBar);
    }
    // Home from the inventory's back bar, then the squad tab opens its window again.
    Tap(Bar()->backBattleButton.get());
    EXPECT_EQ(Top(), WindowType::BattleWindow);
    EXPECT_TRUE(TabBarShown());
    TapTab("Squad");
    EXPECT_EQ(Top(), WindowType::SquadWindow);
    // The Shop tab shows once quest 90 (100 gold collected) is done.
    Stock::Add(StaticIds::Gold, 100, AnalResType::None);
    ASSERT_TRUE(RunUntil([] { return QuestManager::IsCompleteQuest(90); }, 2));
    engine::Engine::RunSeconds(0.4);
    TapTab("Shop");
    EXPECT_EQ(Top(), WindowType::ShopWindow);
    TapTab("Battle");
    EXPECT_EQ(Top(), WindowType::BattleWindow);
    EXPECT_EQ(WindowManager::OpenWindows().size(), 1u);

    // Start: the lobby and the bars make way for the search, then the battle.
    Tap(battle->startButton.get());
    EXPECT_TRUE(Open(WindowType::MatchmakingWindow));
    EXPECT_FALSE(Open(WindowType::BattleWindow));
    EXPECT_FALSE(TabBarShown());
    EXPECT_FALSE(wallet->showable->IsShow());
    EXPECT_TRUE(RunUntil([] { return InGameManager::IsGameNow(); }, 13));
}

TEST_F(MenuWalk, ALaterRunAtLevelThreeFindsTheBuildingsTabOpen) {
    FreshStart(4);
    EXPECT_FALSE(TabOf("Buildings")->CanSelect());
    LevelsManager::setCurrentLevel(3);
    LevelsManager::OnSave();
    SaveLoadDataManager::SaveAll(true);
    Restart();
    FreshStart(4);
    auto* tab = TabOf("Buildings");
    EXPECT_TRUE(tab->iconImage->gameObject()->activeSelf());
    EXPECT_FALSE(tab->lockImage->gameObject()->activeSelf());
    auto* battle = WindowManager::GetWindow<BattleWindow>(WindowType::BattleWindow);
    EXPECT_EQ(battle->locationLevels->levelText->text, "Area 1/5");
    EXPECT_EQ(battle->locationBackground->titleText->text, "2. Outskirts");
    TapTab("Buildings");
    EXPECT_EQ(Top(), WindowType::BuildingsWindow);
}

}  // namespace
}  // namespace qel::test
