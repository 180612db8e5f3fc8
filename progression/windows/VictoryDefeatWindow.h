#pragma once
// The victory or defeat window at the end of a battle.
#include "ui/windows/WindowBase.h"

namespace qel {

class VictoryDefeatWindow : public WindowBase {
public:
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
