#pragma once
// The battle lobby, the home screen of the main menu.
#include "engine/ui/UI.h"
#include "ui/windows/WindowBase.h"

namespace qel {

class BattleWindow : public WindowBase {
public:
    engine::Ref<engine::Button> startButton;

    WindowType DeclaredType() const override { return WindowType::BattleWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    // Hides this window without touching the window stack, hides the menus and starts the
    // opponent search.
    void OnStartButtonClick();
    // However the battle was started (the search, the tutorial panel's tap, an autoplay), the
    // lobby and the menu bars make way for it.
    void OnBattleStarted();
    void OnDestroy() override;
};

}  // namespace qel
