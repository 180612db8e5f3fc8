#pragma once
// The set-up of a battle from the player's progress. For now a plain one: one personage a
// side, the first two personage entities of the data with their base ability.
#include "battle/flow/LevelConfig.h"

namespace qel {

class LevelConfigGenerator {
public:
    // level: -1 for the current level.
    static LevelConfig GetLevelConfig(int level);
};

}  // namespace qel
