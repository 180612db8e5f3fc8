/*
 * Keeps one holder's ability slots and counts their cooldowns in that holder's own turns.
 * Initialization fills the slots, creates the run-time states and listens for turn ends.
 * OnPrepareAbility or OnPrepareThrow then marks the slot in use, OnUseAbility starts the cooldown
 * of that slot, and OnTurnEnd counts it down. The animation calls do nothing while the holder has
 * no animator.
 */
#include "battle/abilities/Abilities.h"

#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/turns/TurnManager.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/health/Health.h"
#include "engine/Statics.h"


namespace qel {
namespace {
struct AbilitiesState {
    engine::Event<Abilities*, int> onUseAbilityAction;
};
}  // namespace

engine::Event<Abilities*, int>& Abilities::OnUseAbilityAction() {
    return engine::Global<AbilitiesState>().onUseAbilityAction;
}

void Abilities::Initialization(const std::vector<int>& abilities, int /*buildingId*/,
                               const std::string& holderUniqueId) {
    holderUniqueId_ = holderUniqueId;
    health_ = GetComponent<Health>();
    animatorHolder_ = GetComponent<AnimatorHolder>();
    abilityIndexToAbilityId_.clear();
    // The lookups hand out pointers into this vector, so a pointer taken before Initialization
    // runs again must not be used after it.
    abilities_.clear();
    for (int slot = 0; slot < static_cast<int>(abilities.size()); ++slot) {
        const int id = abilities[slot];
        if (id == -1) continue;
        // Slots with the same id share one state: {5, 5} gives two map entries but one element in
        // abilities_, and so one common cooldown.
        abilityIndexToAbilityId_[slot] = id;
        if (!GetAbilityById(id)) abilities_.push_back(InGameAbilityData::Create(id, holderUniqueId, health_.get()));
    }
    UpdateAbilities();
    if (auto* turns = InGameManager::TurnManager()) {
        // Removing the key first keeps a repeated Initialization from adding a second handler,
        // which would take two off the cooldowns per turn.
        turns->OnTurnEnd.Remove(engine::HandlerKey(this));
        turns->OnTurnEnd.Add(engine::HandlerKey(this), [this](InGamePersonage* p) { OnTurnEnd(p); });
        turnHooked_ = true;
    }
}

InGameAbilityData* Abilities::GetAbilityByIndex(int slot) {
    auto it = abilityIndexToAbilityId_.find(slot);
    return it == abilityIndexToAbilityId_.end() ? nullptr : GetAbilityById(it->second);
}

InGameAbilityData* Abilities::GetAbilityById(int abilityId) {
    for (auto& a : abilities_)
        if (a.AbilityId == abilityId) return &a;
    return nullptr;
}

// Slots come out in ascending order without the empty ones: ids {7, -1, 9} give 0 and 2.
std::vector<int> Abilities::GetAvailableIndexes() const {
    std::vector<int> out;
    for (auto& [slot, id] : abilityIndexToAbilityId_) out.push_back(slot);
    return out;
}

InGameAbilityData* Abilities::GetAbilityBySourceId(const std::string& sourceId) {
    for (auto& a : abilities_)
        if (a.SourceData.SourceId == sourceId) return &a;
    return nullptr;
}

void Abilities::UpdateAbilities() {
    for (auto& a : abilities_) a.Update();
}

engine::Animator* Abilities::Animator() const {
    auto* holder = animatorHolder_.get();
    return holder ? holder->Animator() : nullptr;
}

void Abilities::OnPrepareAbility(int slot) {
    currentAbility = slot;
    if (auto* animator = Animator()) {
        animator->SetBool("Idle", false);
        animator->SetTrigger("SkillPrep");
    }
}

void Abilities::EndCast() {
    if (auto* animator = Animator()) {
        animator->SetBool("Idle", true);
        // Clears the triggers set by OnPrepareAbility and PlaySkillAnimation, so neither is left
        // pending once the holder is idle.
        animator->ResetTrigger("SkillPrep");
        animator->ResetTrigger("SkillCast");
    }
}

void Abilities::PlaySkillAnimation(std::function<void()> onComplete, IAbilityTarget* /*targetForRotation*/) {
    // Kept, not called: a build completes by time.
    skillAnimationComplete_ = std::move(onComplete);
    if (auto* animator = Animator()) animator->SetTrigger("SkillCast");
}

void Abilities::ShowRadius(float radius) {
    if (auto* view = radiusView.get()) {
        view->transform()->setLocalScale(engine::Vector3(radius));
        view->SetActive(true);
    }
}

void Abilities::HideRadius() {
    if (auto* view = radiusView.get()) view->SetActive(false);
}

void Abilities::OnUseAbility() {
    // The cooldown is set before the event goes out, so listeners read the new value. The end of
    // the current turn already counts: a cooldown of 3 stands at 2 after it.
    if (auto* ability = GetAbilityByIndex(currentAbility)) ability->CurrentCooldown = ability->Cooldown();
    OnUseAbilityAction().Invoke(this, currentAbility);
}

void Abilities::OnTurnEnd(InGamePersonage* personage) {
    if (!personage || personage->UniqueId != holderUniqueId_) return;
    for (auto& a : abilities_)
        if (a.CurrentCooldown > 0) --a.CurrentCooldown;
}

void Abilities::OnDestroy() {
    if (!turnHooked_) return;
    // The handler captures this, so it must be gone before the component is.
    if (auto* turns = InGameManager::TurnManager()) turns->OnTurnEnd.Remove(engine::HandlerKey(this));
}

}  // namespace qel
