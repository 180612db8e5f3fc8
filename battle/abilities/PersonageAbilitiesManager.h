#pragma once
// The pending ability use of the acting personage, for now only what the action modes call:
// it keeps the use and its callbacks until the personage leaves the Ability mode. Targets,
// taps, spells and shelters come with the abilities themselves.
#include <functional>

namespace qel {

class InGamePersonage;
struct InGameAbilityData;

class PersonageAbilitiesManager {
public:
    static void ShowAbilityTargets(InGamePersonage* personage, InGameAbilityData* ability, bool isEnemy,
                                   std::function<void()> onAction, std::function<void()> onEndAction);
    static void ClearCache();
    static InGamePersonage* CurrentPersonage();
};

}  // namespace qel
