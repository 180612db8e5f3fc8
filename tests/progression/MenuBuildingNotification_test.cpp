/*
 * Checks when the dot on the buildings tab lights and goes out. SetUp builds a bare tab with a
 * button, a dot and the component that joins them; the tests then raise building, wallet and
 * window events and read whether the dot is active. An unlock lights it at once, while an
 * affordable upgrade needs a recompute, set off by certain windows opening or by a wallet change
 * while the battle window is open.
 */
#include "core/wallet/Stock.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UI.h"
#include "progression/buildings/BuildingNotification.h"
#include "progression/buildings/BuildingsUpgradeSaveManager.h"
#include "progression/ui/MenuBuildingNotification.h"
#include "tests/progression/BuildingsTestSupport.h"
#include "ui/windows/WindowManager.h"

namespace qel {
namespace {

using namespace test::buildings;
using Mgr = BuildingsUpgradeSaveManager;

class MenuBuildingDotTest : public test::BuildingsTest {
protected:
    void SetUp() override {
        BuildingsTest::SetUp();
        auto* tab = engine::CreateUIObject("BuildingsTab");
        button = tab->AddComponent<engine::Button>();
        dot = engine::CreateUIObject("Dot", tab->transform());
        menuDot = tab->AddComponent<MenuBuildingNotification>();
        // Both fields are set before the frame below runs the component's start.
        menuDot->button = button;
        menuDot->notificationImage = dot;
        engine::Engine::Frame();  // its start
    }
    static void Affordable(bool yes) {
        Stock::Add(kGold, 180, AnalResType::None);
        if (yes) Stock::Add(MainOf(kTower), 17, AnalResType::None);
    }
    engine::Button* button = nullptr;
    engine::GameObject* dot = nullptr;
    MenuBuildingNotification* menuDot = nullptr;
};

TEST_F(MenuBuildingDotTest, ShowsAfterANewBuildingOrSlotUntilTheTabIsClicked) {
    EXPECT_FALSE(dot->activeSelf());
    Mgr::OpenBuilding(kTower);
    EXPECT_TRUE(dot->activeSelf());
    button->onClick.Invoke();
    EXPECT_FALSE(dot->activeSelf());
    Mgr::SetLevel(kTower, 2, 1);
    EXPECT_TRUE(dot->activeSelf());
    button->onClick.Invoke();
    Mgr::SetLevel(kTower, 2, 2);  // a level that unlocks nothing
    EXPECT_FALSE(dot->activeSelf());
}

TEST_F(MenuBuildingDotTest, AnAffordableUpgradeKeepsItLitAndItsWindowsRecomputeIt) {
    Mgr::OpenBuilding(kTower);
    Affordable(true);
    button->onClick.Invoke();
    EXPECT_FALSE(dot->activeSelf());  // nothing recomputed yet
    struct Row {
        WindowType opened;
        bool lit;
    };
    // Only the battle and buildings windows recompute; the squad window leaves it off.
    const Row rows[] = {{WindowType::SquadWindow, false}, {WindowType::BuildingsWindow, true}};
    // The squad row goes first, while the dot is off: once the buildings row has lit it, an
    // opening that recomputes nothing would leave it on.
    for (const auto& r : rows) {
        WindowManager::OnOpenWindow().Invoke(r.opened);
        EXPECT_EQ(dot->activeSelf(), r.lit) << static_cast<int>(r.opened);
    }
    // Unlike the click before the loop, this one follows a recompute that found the upgrade
    // affordable, so the dot survives it.
    button->onClick.Invoke();
    EXPECT_TRUE(dot->activeSelf());
    Stock::Take(MainOf(kTower), 17, AnalResType::None);
    WindowManager::OnOpenWindow().Invoke(WindowType::BattleWindow);
    EXPECT_FALSE(dot->activeSelf());
}

TEST_F(MenuBuildingDotTest, AWalletChangeWhileTheBattleWindowIsOpenLightsIt) {
    Mgr::OpenBuilding(kTower);
    button->onClick.Invoke();
    // Has to come before the money: in the test above, the same sum added with no window opened
    // left the dot off after the click.
    WindowManager::OnOpenWindow().Invoke(WindowType::BattleWindow);
    EXPECT_FALSE(dot->activeSelf());
    Affordable(true);
    EXPECT_TRUE(dot->activeSelf());
}

TEST_F(MenuBuildingDotTest, ADestroyedDotHearsNothing) {
    engine::Destroy(menuDot->gameObject());
    engine::Engine::Frame();
    // The handler lists are reached through static calls and outlive the component, so a key left
    // behind would let a later event call into a destroyed object.
    EXPECT_FALSE(Mgr::OnOpenNewBuilding().Contains(engine::HandlerKey(menuDot)));
    EXPECT_FALSE(WindowManager::OnOpenWindow().Contains(engine::HandlerKey(menuDot)));
}

}  // namespace
}  // namespace qel
