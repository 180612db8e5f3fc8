#pragma once
// The set-up of every battle that is not a fixed test battle, from the player's progress:
// team 0 is the squad with its unit levels and equipment; team 1 an AI squad drawn from a
// pool that grows with the level, strengthened by the player's estimated strength; the AI's
// accuracy and skill rise with the level and follow the player's recent results.
// Random draws come from the global generator, always in this order: accuracy, skill, the
// pool's shuffle keys, the enemies' random boosts, the AI behaviour.
#include "battle/flow/LevelConfig.h"
#include "core/data/CombatRecords.h"

#include <vector>

namespace qel {

class LevelConfigGenerator {
public:
    // level: callers pass -1; the current level is read throughout.
    static LevelConfig GetLevelConfig(int level);
    static std::vector<PersonageConfig> TempGetPlayerPersonages();
    static std::vector<PersonageConfig> TempGetEnemyPersonages();
    // Both in [0, 1]; each draws once from level 6 on.
    static float GetAiAccuracy();
    static float GetAiSkill();
    // The level bonus, the worn equipment and the early levels' resistance of a player's unit.
    static CharacteristicBoostList GetPersonageAdditionalCharacteristics(int personageId);
    // One row of the enemies' random boost table, all rows equally likely.
    static CharacteristicBoostValue GetRandomCharacteristic();

    // The formulas behind the two draws, for a given spread and balance term.
    static float AiAccuracy(int level, float spread, float balance);
    static float AiSkill(int level, float spread, float balance);
    static float ExperienceReward(int level);
    // The enemy pool of a level, in table order.
    static std::vector<int> EnemyPool(int level);
    // bonus = clamp(level x power / 15, 0, power), in whole numbers.
    static int EnemyBonus(int level, int power);
};

}  // namespace qel
