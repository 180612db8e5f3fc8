#pragma once
// A scene button that opens one window and may pause the game or hide itself while
// that window is open.
#include "engine/Object.h"
#include "ui/windows/WindowType.h"

namespace engine {
class Button;
}

namespace qel {

class ShowableComponent;

class OpenWindowButton : public engine::Component {
public:
    static constexpr const char* kPauseSource = "Default";

    qel::WindowType windowType = qel::WindowType::None;
    // The button on this object when left empty.
    engine::Ref<engine::Button> button;
    engine::Ref<ShowableComponent> showableComponent;
    bool needClosePrev = false;
    bool needCloseAll = false;
    bool needPuase = false;
    bool needHideButton = false;

    void OnButtonClick();
    void OnOpenWindow(qel::WindowType type);
    void OnCloseWindow(qel::WindowType type);
    bool IsCorrectWindowType(qel::WindowType type) const { return type == windowType; }
    bool NeedHide() const { return needHideButton; }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qel
