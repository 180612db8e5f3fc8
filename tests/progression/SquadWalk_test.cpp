// The squad tab from a fresh start, headless and by taps on the shipped data: a squad card
// leads to its unit's window, a level is paid with the unit's own resource, and back in the
// squad window the formation panel trades a member for an outside unit, which the next save
// keeps.
#include "core/app/ApplicationLoader.h"
#include "core/flow/TutorialPanel.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "core/world/WorldManager.h"
#include "engine/Find.h"
#include "engine/Random.h"
#include "engine/ui/UI.h"
#include "flow/FlowTestSupport.h"
#include "progression/SquadSaveManager.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/data/SquadSave.h"
#include "progression/squad/SquadFormation.h"
#include "progression/squad/SquadFormationDeployedContent.h"
#include "progression/squad/SquadFormationUndeployedContent.h"
#include "progression/squad/SquadItem.h"
#include "progression/squad/SquadItemSelectToDeploy.h"
#include "progression/squad/SquadItemUnitUpgrade.h"
#include "progression/squad/SquadWindowDeployedContent.h"
#include "progression/squad/UnitUpgradeInfo.h"
#include "progression/ui/BarMenuButton.h"
#include "progression/ui/BottomBarMenu.h"
#include "progression/ui/ResourceBar.h"
#include "progression/windows/SquadWindow.h"
#include "progression/windows/UnitUpgradeWindow.h"
#include "support/UiTap.h"
#include "ui/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace qel::test {
namespace {

class SquadWalk : public Flow {
protected:
    // Hides the shared Tap within this class, so each tap in the walk is followed by a second of
    // game time. Without the wait the next tap could meet a window that is still moving.
    static void Tap(const engine::Component* c) {
        test::Tap(c);
        engine::Engine::RunSeconds(1);  // fades, pop-ins and crossings
    }
    static WindowType Top() {
        auto* w = WindowManager::GetCurrentWindow();
        // With no window open this gives None, so a failed step shows up as a plain mismatch in
        // the assertion and not as a null access.
        return w ? w->windowType() : WindowType::None;
    }
};

TEST_F(SquadWalk, ACardsUnitIsUpgradedAndTheFormationTradeIsSaved) {
    // A fixed seed makes the random choices of the run repeatable.
    engine::Random::InitState(5);
    GameStartOptions options;
    options.withFpsTest = false;
    StartGame(options);
    // The world and the battle window have to be ready before the walk touches units or tabs, and
    // the wait gives up at its limit instead of hanging.
    ASSERT_TRUE(RunUntil([] { return WorldManager::IsInitialization() && WindowManager::IsWindowOpen(WindowType::BattleWindow); }, 10));
    // The panel is hidden only if one exists, since a start may come without it.
    if (auto* panel = TutorialPanel::Instance()) panel->Hide();
    // Three more units: two fill the squad, the last stays outside.
    for (int id : {173, 176, 188}) UnitUpgradeManager::OpenUnit(id);
    ASSERT_EQ(SquadSaveManager::GetSave(), (std::vector<int>{168, 173, 176}));
    // Unit 168 pays its level with resource 1210. Five are exactly the price of the first upgrade,
    // as the balance of 0 after it shows.
    Stock::Add(1210, 5, AnalResType::None);
    engine::Engine::RunSeconds(0.5);

    auto* tab = engine::Find::ObjectByName("SquadTab")->GetComponent<BarMenuButton>();
    Tap(tab->button.get());
    ASSERT_EQ(Top(), WindowType::SquadWindow);
    auto* squad = WindowManager::GetWindow<SquadWindow>(WindowType::SquadWindow);
    auto* first = squad->deployedContent->items[0].get();
    EXPECT_EQ(first->GetSquadItem()->CurrID(), 168);
    // The mark is lit because the five units just added make the upgrade affordable.
    EXPECT_TRUE(first->GetSquadItem()->upgradeNotificationImage->gameObject()->activeSelf());

    Tap(first->itemButton.get());
    ASSERT_EQ(Top(), WindowType::UnitUpgradeWindow);
    auto* unit = WindowManager::GetWindow<UnitUpgradeWindow>(WindowType::UnitUpgradeWindow);
    auto* wallet = engine::Find::ObjectOfType<ResourceBar>();
    // While a unit's window is on top, the bar adds that unit's resource behind gold and gems.
    // Going back must remove it again.
    EXPECT_EQ(wallet->currResIds(), (std::vector<int>{StaticIds::Gold, StaticIds::Gem, 1210}));
    Tap(unit->upgradeButton.get());
    // Levels are stored from zero and displayed from one, so level 1 reads "2".
    EXPECT_EQ(UnitUpgradeManager::GetLevel(168), 1);
    EXPECT_EQ(unit->unitUpgradeInfo->lvlText->text, "2");
    EXPECT_EQ(Stock::GetCount(1210), 0);

    Tap(engine::Find::ObjectOfType<BottomBarMenu>()->backButton.get());
    ASSERT_EQ(Top(), WindowType::SquadWindow);
    EXPECT_EQ(wallet->currResIds(), (std::vector<int>{StaticIds::Gold, StaticIds::Gem}));
    // The card pointer was taken before the upgrade, so this shows the existing card refreshed on
    // return. Its mark goes out because nothing is left to pay for another level.
    EXPECT_EQ(first->GetSquadItem()->levelText->text, "2");
    EXPECT_FALSE(first->GetSquadItem()->upgradeNotificationImage->gameObject()->activeSelf());

    Tap(squad->formationButton.get());
    auto* formation = squad->squadFormation.get();
    ASSERT_TRUE(formation->IsShow());
    // The outside unit is chosen first and the member second, which makes the pair a replacement:
    // 188 takes the middle slot of 173, and the other two members keep theirs.
    Tap(formation->undeployedContent->items.Find(188)->itemButton.get());
    Tap(formation->deployedContent->items.at(173)->itemButton.get());
    EXPECT_EQ(SquadSaveManager::GetSave(), (std::vector<int>{168, 188, 176}));
    Tap(formation->saveButton.get());
    EXPECT_FALSE(formation->IsShow());
    // The window behind the panel must show the trade too, in the same slot.
    EXPECT_EQ(squad->deployedContent->items[1]->GetSquadItem()->CurrID(), 188);

    ApplicationLoader::CallSaveEvent();
    // Reads the stored record back instead of asking the manager, whose list in memory was already
    // right before the save.
    EXPECT_EQ(SaveLoadDataManager::Load<SquadSave>(SquadSave::SaveKey).PersonageIds, (std::vector<int>{168, 188, 176}));
}

}  // namespace
}  // namespace qel::test
