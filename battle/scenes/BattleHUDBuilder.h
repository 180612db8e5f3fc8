#pragma once
// The battle HUD in the base scene's interface: the slingshot's input zone, the tutorial
// hand, the control panel, the turn panel, the revive offer and the fade image. Built once
// with the base scene, since the HUD outlives the battles.
#include "engine/Object.h"

namespace qel {

class HUDComponent;

class BattleHUDBuilder {
public:
    // Under the interface's root canvas, above the windows layer's home screens.
    static HUDComponent* Build(engine::Transform* root);
};

}  // namespace qel
