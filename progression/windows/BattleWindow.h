#pragma once
// The battle lobby, the home screen of the main menu.
#include "engine/ui/UI.h"
#include "ui/windows/WindowBase.h"

#include <optional>

namespace qel {

class BattleWindowLocationBackground;
class BattleWindowLocationLevels;
class BattleWindowSquad;

class BattleWindow : public WindowBase {
public:
    engine::Ref<engine::Button> startButton;
    engine::Ref<BattleWindowSquad> squad;
    engine::Ref<BattleWindowLocationLevels> locationLevels;
    engine::Ref<BattleWindowLocationBackground> locationBackground;
    // The location the background shows; none before the first opening.
    std::optional<int> currLocationId;

    WindowType DeclaredType() const override { return WindowType::BattleWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    // Hides this window without touching the window stack, hides the menus and starts the
    // opponent search.
    void OnStartButtonClick();
    // The current level's place in its location: the levels row, and for a new location
    // its background and the row's layout. Runs whenever the window opens.
    void UpdateLocation();
    // However the battle was started (the search, the tutorial panel's tap, an autoplay), the
    // lobby and the menu bars make way for it.
    void OnBattleStarted();
    void OnDestroy() override;
};

}  // namespace qel
