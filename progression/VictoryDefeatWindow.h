#pragma once
// The victory and defeat window. Until the window manager exists this keeps what it was
// opened with, so the flow around it can be followed.
#include "core/flow/LevelResult.h"

namespace qel {

class VictoryDefeatWindow {
public:
    static constexpr int kWindowType = 6;

    struct Opened {
        bool isVictory = false;
        int experience = 0;
    };

    // Takes the victory flag and the experience (cut to a whole number) and opens the window.
    static void OpenWindowData(const LevelResult& levelResult);
    static int openCount();
    static const Opened& lastOpened();
};

}  // namespace qel
