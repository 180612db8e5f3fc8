/*
 * Builds the whole base scene and drives it through WindowManager and a tab button, then looks at
 * how the HUD and the bars react. The fixture builds the scene first and initialises the manager
 * second, so a test starts with the loading window up; tests that need an empty stack close
 * everything before they begin. Simulated time is advanced between an action and the checks that
 * depend on a fade.
 */
#include "app/start/Interface.h"
#include "battle/hud/HUDComponent.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "progression/ui/BottomBarMenu.h"
#include "progression/ui/ResourceBar.h"
#include "ui/dialogs/WindowConfirm.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/windows/WindowManager.h"
#include "uiframework/UiFrameworkSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

class BaseSceneUITest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        engine::Screen::SetSize(540, 960);
        root = BuildBaseSceneUI();
        WindowManager::Initialization();
    }
    engine::Transform* root = nullptr;
};

TEST_F(BaseSceneUITest, EveryRegisteredKindHasItsWindowAndTheLoadingWindowIsUp) {
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(WindowManager::RegisteredTypes().size(), 25u);
    for (auto type : WindowManager::RegisteredTypes()) {
        SCOPED_TRACE(static_cast<int>(type));
        auto* w = WindowManager::GetWindow(type);
        ASSERT_NE(w, nullptr);
        // The lookup key and the window's own kind must agree, so one window cannot pass for two
        // kinds.
        EXPECT_EQ(w->windowType(), type);
    }
    EXPECT_EQ(WindowManager::GetCurrentWindow()->windowType(), WindowType::LoadingWindow);
    EXPECT_NE(engine::Find::ObjectOfType<BottomBarMenu>(), nullptr);
    EXPECT_NE(engine::Find::ObjectOfType<ResourceBar>(), nullptr);
    EXPECT_NE(WindowConfirm::Instance(), nullptr);
}

// Every subsystem builds its own windows; the layer still draws them home screens first,
// each pop-up above the windows it opens from.
TEST_F(BaseSceneUITest, WindowsDrawInTheirFixedOrderWhoeverBuiltThem) {
    auto* layer = engine::Find::ObjectByName("Windows");
    ASSERT_NE(layer, nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < layer->transform()->childCount(); ++i)
        names.push_back(layer->transform()->GetChild(i)->gameObject()->name());
    // Child order is draw order, back to front. These are 24 names for 25 registered kinds: the
    // loading window is not a child of this layer. The comparison is exact, so a window added to
    // the layer needs its name here at the right place.
    const std::vector<std::string> expected = {
        "BattleWindow",  "SquadWindow",          "InventoryWindow",       "BuildingsWindow",
        "ShopWindow",    "WeaponsWindow",        "UnitWindow",            "CharacteristicsWindow",
        "ItemWindow",    "WeaponWindow",         "MergeWindow",           "LeveldownWindow",
        "BuildingupgradesWindow", "UpgradesWindow", "DetailsWindow", "RankrewardsWindow",   "SpecialofferWindow",
        "NewitemWindow", "RewardsWindow",        "ChestWindow",           "NewrankWindow",
        "SearchingforopponentWindow", "BattleoverWindow", "SettingsWindow",
    };
    EXPECT_EQ(names, expected);
}

// The HUD follows the windows by itself: hidden while a full-size window is on the stack,
// back once the last of them closes, untouched by the others.
TEST_F(BaseSceneUITest, TheBattleHudHidesUnderFullSizeWindowsOnly) {
    WindowManager::CloseAllWindows();
    // Replaces the whole set, so the result does not depend on the default list. Settings is left
    // out and plays the window that must not touch the HUD.
    WindowManager::FullSizeWindows() = {WindowType::ShopWindow, WindowType::InventoryWindow};
    // The base scene's own HUD.
    auto* hud = HUDComponent::Instance();
    ASSERT_NE(hud, nullptr);
    struct Step {
        bool open;
        WindowType type;
        bool hudShown;
    };
    // Closing the inventory keeps the HUD hidden because the shop is still open beneath it;
    // closing the shop brings it back although settings is still on the stack. What counts is
    // whether a full-size window is left, not how many windows are open.
    const Step steps[] = {
        {true, WindowType::SettingsWindow, true},    {true, WindowType::ShopWindow, false},
        {true, WindowType::InventoryWindow, false},  {false, WindowType::InventoryWindow, false},
        {false, WindowType::ShopWindow, true},       {false, WindowType::SettingsWindow, true},
    };
    // The first step expects a visible HUD, so it is shown here with no callback and no fade time.
    hud->showable()->Show(nullptr, 0);
    for (const auto& step : steps) {
        if (step.open) WindowManager::OpenWindow(step.type);
        else WindowManager::CloseWindow(step.type);
        Seconds(0.5);
        EXPECT_EQ(hud->showable()->IsShow(), step.hudShown) << (step.open ? "open " : "close ") << int(step.type);
    }
}

TEST_F(BaseSceneUITest, ATabOpensItsWindowOverTheLobbyAndTheBarsHideForBattle) {
    WindowManager::CloseAllWindows();
    WindowManager::OpenWindow(WindowType::BattleWindow);
    Seconds(0.5);
    // The inventory tab closes everything and opens its window.
    auto* tab = engine::Find::ObjectByName("InventoryTab");
    ASSERT_NE(tab, nullptr);
    tab->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_NE(WindowManager::GetCurrentWindow(), nullptr);
    EXPECT_EQ(WindowManager::GetCurrentWindow()->windowType(), WindowType::InventoryWindow);
    // A count of one shows that the battle window was closed, not merely covered by the inventory.
    EXPECT_EQ(WindowManager::OpenWindows().size(), 1u);
    Seconds(0.5);
    EXPECT_FALSE(engine::Find::ObjectOfType<BottomBarMenu>()->mainMenuShowable->IsShow());
    EXPECT_TRUE(engine::Find::ObjectOfType<BottomBarMenu>()->backMenuShowable->IsShow());

    WindowManager::HideMainWindowsMenu();
    Seconds(0.5);
    // Opacity is compared with exactly zero, so the fade must have finished within the half
    // second, not just started.
    EXPECT_FLOAT_EQ(engine::Find::ObjectOfType<ResourceBar>()->showable->CanvasGroup()->alpha, 0.0f);
    EXPECT_FLOAT_EQ(engine::Find::ObjectOfType<BottomBarMenu>()->backMenuShowable->CanvasGroup()->alpha, 0.0f);
}

}  // namespace
}  // namespace qel::test
