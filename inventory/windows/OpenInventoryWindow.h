#pragma once
// The new-item badge on the inventory's entry button: it fades in whenever an item is added
// and out when the inventory window opens.
#include "engine/Object.h"
#include "ui/windows/WindowType.h"

namespace engine {
class CanvasGroup;
}

namespace qel {

class OpenInventoryWindow : public engine::Component {
public:
    static constexpr float kShowDuration = 0.25f;
    static constexpr float kHideDuration = 0.15f;

    engine::Ref<engine::CanvasGroup> newImage;

    void Show();
    void Hide();
    void OnAdd(int uniqueId, int itemId);
    void OnOpenWindow(WindowType type);
    void OnStopInform() {}

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qel
