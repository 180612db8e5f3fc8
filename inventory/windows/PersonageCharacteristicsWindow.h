#pragma once
// The personage characteristics window, opened as the stat details kind.
#include "ui/windows/WindowBase.h"

namespace qel {

class PersonageCharacteristicsWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::PersonageStatDetailsWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
