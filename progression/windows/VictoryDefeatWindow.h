#pragma once
// The victory or defeat window at the end of a battle.
#include "core/flow/LevelResult.h"
#include "ui/windows/WindowBase.h"

namespace qel {

class VictoryDefeatWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::VictoryDefeatWindow; }
    static constexpr int kWindowType = 6;

    struct Opened {
        bool isVictory = false;
        int experience = 0;
    };

    // Takes the victory flag and the experience (cut to a whole number) and opens the window.
    static void OpenWindowData(const LevelResult& levelResult);
    static int openCount();
    static const Opened& lastOpened();

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
