#pragma once
// The win/lose balance: from level 5 on each won battle makes the next AI a step more
// accurate and skilled, each lost (or left) one a step less, within three steps either way.
// Listens to the level flow's result after the level manager, so a win already counts at
// the next level. Sets itself up on first use; start-up calls Initialization.
#include "core/flow/LevelResult.h"
#include "progression/data/PlayerSkillSave.h"

namespace qel {

class PlayerSkillCorrection {
public:
    static constexpr int MAX_BALANCE_COUNT = 3;
    static constexpr int START_FROM_LEVEL = 5;

    static void Initialization();
    static void LoadSave();
    static void Save();
    static void OnFinishLevel(const LevelResult& result);

    // WinLoseBalance x 0.12, from -0.36 to +0.36.
    static float PlayerWinLoseSimpleMultiplier();
    static const PlayerSkillSave& save();
};

}  // namespace qel
