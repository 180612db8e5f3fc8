#pragma once
// The unit's stat details, opened from the inventory window's unit panel as the stat
// details kind; it lists the inventory window's unit.
#include "ui/windows/WindowBase.h"

namespace qel {

class PersonageCharacteristicsContent;

class PersonageCharacteristicsWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::PersonageStatDetailsWindow; }

    engine::Ref<PersonageCharacteristicsContent> content;

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
