#pragma once
// The main menu's bottom bar: the tab bar and the back bar. The tab bar shows over the
// battle and squad windows, the back bar over the windows opened from them; the window
// manager hides both for a battle. Tabs are selected one at a time; the back-to-battle
// button returns to the default tab from anywhere.
#include "engine/Object.h"
#include "engine/ui/UI.h"
#include "ui/windows/MainMenuBar.h"
#include "ui/windows/WindowType.h"

#include <vector>

namespace qel {

class BarMenuButton;
class ShowableComponent;

class BottomBarMenu : public MainMenuBar {
public:
    static constexpr float kFadeDuration = 0.25f;

    engine::Ref<ShowableComponent> mainMenuShowable;
    engine::Ref<ShowableComponent> backMenuShowable;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> backBattleButton;
    // The tabs in hierarchy order; a tab's index is its place here. The active tabs under
    // the bar when left empty.
    std::vector<engine::Ref<BarMenuButton>> buttons;
    int defaultSelectedIndex = 0;
    int currSelectedIndex = 0;
    // Windows that bring the tab bar back, and those that show the back bar instead.
    std::vector<WindowType> mainMenuWindows{WindowType::BattleWindow, WindowType::SquadWindow};
    std::vector<WindowType> backMainMenuWindows{WindowType::UnitUpgradeWindow, WindowType::InventoryWindow,
                                                WindowType::MergeWindow, WindowType::RankRewardWindow};

    // Nothing: the tab bar comes back through the window-opened handler.
    void Show() override {}
    void Hide() override;
    // Selects the tab when it is another one and open; else nothing.
    void OnButtonClicked(int index);
    void OnOpenWindow(WindowType type);
    // The look and selection move to the tab of an opened window; no window opens or closes.
    void FollowOpenWindow(WindowType type);
    void OnCloseWindow(WindowType) {}
    void InitMainMenuButtons();
    void InitBackMenuButtons();
    BarMenuButton* Tab(int index) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qel
