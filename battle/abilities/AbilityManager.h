#pragma once
// Ability uses for listeners that count them, and the default damage of a spell (the value
// of its first effect, looked up once per spell).
#include "engine/Event.h"

namespace qel {

class Health;
struct InGameAbilityData;

class AbilityManager {
public:
    static engine::Event<InGameAbilityData*, int>& OnUseAbility();
    static void UseAbility(Health* health, InGameAbilityData* ability, int cubeCount);
    static void Attack() {}
    static float GetDefaultSpellDamage(int spellId);
};

}  // namespace qel
