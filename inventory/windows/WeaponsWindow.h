#pragma once
// The weapons window: a row per weapon type with its level-up and rarity-up; the buttons'
// looks follow the wallet while the window is open. The inventory window opens it.
#include "ui/windows/WindowBase.h"

namespace qel {

class WeaponsContent;

class WeaponsWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::WeaponsWindow; }

    engine::Ref<WeaponsContent> content;

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    void OnUpdateStock();

    void OnDestroy() override;
};

}  // namespace qel
