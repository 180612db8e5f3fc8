#pragma once
// The details window: every characteristic of one unit; a tap on its back closes it.
#include "engine/Object.h"
#include "ui/windows/WindowBase.h"

namespace engine {
class Button;
}

namespace qel {

class DetailsContent;

class DetailsWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::DetailsWindow; }
    static void OpenWindowData(int id);

    engine::Ref<DetailsContent> content;
    engine::Ref<engine::Button> backTapCloseButton;

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;

    void OnDestroy() override;
};

}  // namespace qel
