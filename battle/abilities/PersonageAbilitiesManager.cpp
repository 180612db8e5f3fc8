#include "battle/abilities/PersonageAbilitiesManager.h"

#include "battle/abilities/InGameAbilityData.h"
#include "battle/personages/InGamePersonage.h"
#include "engine/Statics.h"

namespace qel {
namespace {
struct PendingUse {
    engine::Ref<InGamePersonage> personage;
    int abilityId = 0;
    std::function<void()> onAction, onEndAction;
};
PendingUse& S() { return engine::Global<PendingUse>(); }
}  // namespace

void PersonageAbilitiesManager::ShowAbilityTargets(InGamePersonage* personage, InGameAbilityData* ability,
                                                   bool /*isEnemy*/, std::function<void()> onAction,
                                                   std::function<void()> onEndAction) {
    ClearCache();
    auto& s = S();
    s.personage = personage;
    s.abilityId = ability ? ability->AbilityId : 0;
    s.onAction = std::move(onAction);
    s.onEndAction = std::move(onEndAction);
}

void PersonageAbilitiesManager::ClearCache() { S() = PendingUse{}; }

InGamePersonage* PersonageAbilitiesManager::CurrentPersonage() { return S().personage.get(); }

}  // namespace qel
