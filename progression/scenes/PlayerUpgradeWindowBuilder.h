#pragma once
// The characteristic upgrade window's part of the base scene and its row template.
#include "engine/World.h"

namespace qel {

class PlayerUpgradeWindow;

class PlayerUpgradeWindowBuilder {
public:
    static constexpr float kRowWidth = 1000;
    static constexpr float kRowHeight = 190;

    static void RegisterTemplates();
    static PlayerUpgradeWindow* BuildPlayerUpgradeWindow(engine::Transform* windows);
    // The battle window's button that opens it.
    static void BuildOpenButton(engine::Transform* battleWindow);
};

}  // namespace qel
