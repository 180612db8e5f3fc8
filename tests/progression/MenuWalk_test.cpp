// The main menu from a fresh start, headless and by taps: the run lands on the battle window
// with its squad, location and bars, each open tab leads to its window and the bars follow,
// Home goes back to the battle tab, and Start leads into the opponent search. A later run at
// level 3 finds the buildings tab open.
#include "battle/flow/InGameManager.h"
#include "core/app/ApplicationLoader.h"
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
#include "progression/SquadSaveManager.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/data/SquadSave.h"
#include "progression/squad/SquadFormation.h"
#include "progression/squad/SquadFormationDeployedContent.h"
#include "progression/squad/SquadFormationUndeployedContent.h"
#include "progression/squad/SquadItemSelectToDeploy.h"
#include "progression/squad/SquadItemUnitUpgrade.h"
#include "progression/squad/SquadWindowDeployedContent.h"
#include "progression/ui/BarMenuButton.h"
#include "progression/ui/BottomBarMenu.h"
#include "progression/ui/MenuBuildingNotification.h"
#include "progression/ui/MenuSquadNotification.h"
#include "progression/ui/ResourceBar.h"
#include "progression/windows/BattleWindow.h"
#include "progression/windows/BattleWindowLocationBackground.h"
#include "progression/windows/BattleWindowLocationLevels.h"
#include "progression/windows/BattleWindowSquad.h"
#include "progression/windows/SquadWindow.h"
#include "progression/windows/UnitUpgradeWindow.h"
#include "support/UiTap.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qel::test {
namespace {

class MenuWalk : public Flow {
protected:
    static void Tap(const engine::Component* c) {
        test::Tap(c);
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

// The squad tab's road: a card to the unit window, a level paid with the unit's own resource
// shown in the wallet bar's third slot, Home and the squad tab again, then a formation swap
// that the save keeps.
TEST_F(MenuWalk, SquadCardUnitUpgradeAndFormationSwap) {
    FreshStart(5);
    // Units opened as rewards would fill the free slots; the last waits outside.
    for (int id : {173, 176, 188}) UnitUpgradeManager::OpenUnit(id);
    const auto before = SquadSaveManager::GetSave();
    ASSERT_TRUE(SquadSaveManager::IsSquadFull());
    ASSERT_EQ(std::count(before.begin(), before.end(), 188), 0);
    const int first = before.back(), second = 188;
    auto after = before;
    after.back() = second;
    const auto price = UnitUpgradeManager::GetCost(first).at(0);
    Stock::Add(price.ResourceType, price.Count, AnalResType::None);

    TapTab("Squad");
    engine::Engine::RunSeconds(1);  // the cards pop in
    auto* squad = WindowManager::GetWindow<SquadWindow>(WindowType::SquadWindow);
    ASSERT_NE(squad, nullptr);
    ASSERT_FALSE(squad->deployedContent->items.empty());
    Tap(squad->deployedContent->items[before.size() - 1]->itemButton.get());
    EXPECT_EQ(Top(), WindowType::UnitUpgradeWindow);
    EXPECT_TRUE(BackBarShown());
    auto* wallet = engine::Find::ObjectOfType<ResourceBar>();
    EXPECT_EQ(wallet->currResIds(), (std::vector<int>{StaticIds::Gold, StaticIds::Gem, price.ResourceType}));
    auto* unit = WindowManager::GetWindow<UnitUpgradeWindow>(WindowType::UnitUpgradeWindow);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->currId, first);
    Tap(unit->upgradeButton.get());
    EXPECT_EQ(UnitUpgradeManager::GetLevel(first), 1);
    EXPECT_EQ(Stock::GetCount(price.ResourceType), 0);

    // Home: the wallet bar back to gold and gems, the battle tab selected, and the squad tab
    // opens its window on the next tap.
    Tap(Bar()->backBattleButton.get());
    EXPECT_EQ(Top(), WindowType::BattleWindow);
    EXPECT_EQ(wallet->currResIds(), (std::vector<int>{StaticIds::Gold, StaticIds::Gem}));
    TapTab("Squad");
    EXPECT_EQ(Top(), WindowType::SquadWindow);

    // The formation: the outside unit, then the squad's, trade places.
    Tap(squad->formationButton.get());
    engine::Engine::RunSeconds(1);
    auto* formation = squad->squadFormation.get();
    ASSERT_NE(formation, nullptr);
    auto* outside = formation->undeployedContent->items.Find(second);
    ASSERT_NE(outside, nullptr);
    Tap(outside->itemButton.get());
    auto inSquad = formation->deployedContent->items.find(first);
    ASSERT_NE(inSquad, formation->deployedContent->items.end());
    Tap(inSquad->second->itemButton.get());
    engine::Engine::RunSeconds(1);
    EXPECT_EQ(SquadSaveManager::GetSave(), after);
    Tap(formation->saveButton.get());
    ApplicationLoader::CallSaveEvent();
    const auto saved = SaveLoadDataManager::Load(SquadSave::SaveKey);
    EXPECT_NE(saved.find(std::to_string(second)), std::string::npos) << saved;
    EXPECT_EQ(saved.find(std::to_string(first)), std::string::npos) << saved;
    EXPECT_EQ(UnitUpgradeManager::GetLevel(first), 1);
}

}  // namespace
}  // namespace qel::test
