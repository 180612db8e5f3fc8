#pragma once
// The main menu's bottom bar: the tab bar and the back bar.
#include "engine/Object.h"
#include "ui/windows/MainMenuBar.h"
#include "ui/windows/WindowType.h"

#include <vector>

namespace qel {

class ShowableComponent;

class BottomBarMenu : public MainMenuBar {
public:
    static constexpr float kFadeDuration = 0.25f;

    engine::Ref<ShowableComponent> mainMenuShowable;
    engine::Ref<ShowableComponent> backMenuShowable;
    // Windows that bring the tab bar back, and those that show the back bar instead.
    std::vector<WindowType> mainMenuWindows{WindowType::BattleWindow, WindowType::SquadWindow};
    std::vector<WindowType> backMainMenuWindows{WindowType::UnitUpgradeWindow, WindowType::InventoryWindow,
                                                WindowType::MergeWindow, WindowType::RankRewardWindow};

    // Nothing: the tab bar comes back through the window-opened handler.
    void Show() override {}
    void Hide() override;
    void OnOpenWindow(WindowType type);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qel
