#pragma once
// The buildings window: a grid of cards, one per open building, each opening the
// building upgrades window.
#include "ui/windows/WindowBase.h"

namespace qel {

class BuildingsWindowContent;

class BuildingsWindow : public WindowBase {
public:
    engine::Ref<BuildingsWindowContent> content;

    WindowType DeclaredType() const override { return WindowType::BuildingsWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
