#pragma once
// The ability slots of one holder (a personage or an in-battle building): slot 0 its base
// shell, slot 1 its special ability, each with its run-time state and cooldown. Cooldowns
// drop by one at every end of the holder's own turn.
#include "battle/abilities/InGameAbilityData.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace qel {

class AnimatorHolder;
class Health;
class IAbilityTarget;
class InGamePersonage;

class Abilities : public engine::Component {
public:
    // Set on the template: the range indicator around the holder.
    engine::Ref<engine::GameObject> radiusView;

    // An ability's cooldown has just started: (holder, slot).
    static engine::Event<Abilities*, int>& OnUseAbilityAction();

    // One ability id per slot, -1 for an empty slot. buildingId is not used by the slots.
    void Initialization(const std::vector<int>& abilities, int buildingId, const std::string& holderUniqueId);
    InGameAbilityData* GetAbilityByIndex(int slot);
    std::vector<int> GetAvailableIndexes() const;
    InGameAbilityData* GetAbilityBySourceId(const std::string& sourceId);
    InGameAbilityData* GetAbilityById(int abilityId);
    const std::string& HolderUniqueId() const { return holderUniqueId_; }
    int CurrentAbility() const { return currentAbility; }

    void UpdateAbilities();
    void OnPrepareAbility(int slot);
    void OnPrepareThrow(int slot) { currentAbility = slot; }
    void EndCast();
    void PlaySkillAnimation(std::function<void()> onComplete, IAbilityTarget* targetForRotation);
    void ShowRadius(float radius);
    void HideRadius();
    // The cooldown of the slot in use starts.
    void OnUseAbility();

    int currentAbility = 0;

    void OnDestroy() override;

private:
    void OnTurnEnd(InGamePersonage* personage);

    std::map<int, int> abilityIndexToAbilityId_;
    // Ability ids are unique within one holder; kept in slot order of first appearance.
    std::vector<InGameAbilityData> abilities_;
    std::string holderUniqueId_;
    engine::Animator* Animator() const;

    engine::Ref<Health> health_;
    engine::Ref<AnimatorHolder> animatorHolder_;
    std::function<void()> skillAnimationComplete_;
    bool turnHooked_ = false;
};

}  // namespace qel
