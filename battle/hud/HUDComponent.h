#pragma once
// The battle HUD: hides itself under the windows that cover it, as they open and close.
#include "engine/Object.h"

namespace qel {

class ShowableComponent;

class HUDComponent : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.25f;

    // Found in the scene on first use; searched again once the cached one is gone.
    static HUDComponent* Instance();

    void Show();
    void Hide();
    ShowableComponent* showable() const;

    // The developer switch that draws the slingshot's range circle on every pull.
    bool DrawDragRadius = false;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<ShowableComponent> showable_;
};

}  // namespace qel
