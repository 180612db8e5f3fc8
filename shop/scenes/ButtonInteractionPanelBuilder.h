#pragma once
// The base scene's world interaction panel: hidden, with its buttons at the bottom of the
// screen above the tab bar.
#include "engine/World.h"

namespace qel {

class ButtonInteractionPanel;

class ButtonInteractionPanelBuilder {
public:
    static constexpr int kButtons = 4;
    static constexpr float kButtonSize = 200;

    static ButtonInteractionPanel* Build(engine::Transform* root);
};

}  // namespace qel
