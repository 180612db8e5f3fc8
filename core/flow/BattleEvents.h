#pragma once
// The battle's notices, held below the battle so the level flow and the analytics can
// listen without knowing it; the battle raises them.
#include "engine/Event.h"

namespace qel {

class BattleEvents {
public:
    // Raised as the last step of a battle's set-up.
    static engine::Event<>& OnStartLevel();
};

}  // namespace qel
