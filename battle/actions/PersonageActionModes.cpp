/*
 * Moves a personage from one mode to the next and tracks whether its action is running. SetMode
 * tears down the old mode, sets up the new one and then tells the listeners. Setting up hands
 * callbacks to the walking, ability or throw code, which report back through OnAction and
 * OnEndAction. IsActionNow, set between those two, makes SetMode refuse, so an action has to end
 * before the mode can change.
 */
#include "battle/actions/PersonageActionModes.h"

#include "battle/abilities/Abilities.h"
#include "battle/abilities/PersonageAbilitiesManager.h"
#include "battle/actions/PersonageThrowManager.h"
#include "battle/flow/InGameManager.h"
#include "battle/movement/TrenchMoveManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/slingshot/SlingshotController.h"
#include "battle/turns/TurnManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace qel {
namespace {
struct ModesState {
    engine::Event<InGamePersonage*> onSetModePersonage;
};
}  // namespace

engine::Event<InGamePersonage*>& PersonageActionModes::OnSetModePersonage() {
    return engine::Global<ModesState>().onSetModePersonage;
}

void PersonageActionModes::Awake() { personage_ = GetComponent<InGamePersonage>(); }

void PersonageActionModes::SetMode(PersonageActionModeType mode, std::optional<int> parameter) {
    // A refused call changes nothing, not even Parameter, and raises no event.
    if (IsSwitchModeNow || IsActionNow) return;
    Parameter = parameter;
    IsSwitchModeNow = true;
    // Runs even when the new mode equals the old one, so choosing another slot in ThrowAbility
    // puts away the old shell before the next is made. The flag around it refuses a SetMode made
    // from within the teardown.
    LeaveMode(CurrentMode);
    IsSwitchModeNow = false;
    CurrentMode = mode;
    EnterMode(mode, parameter.value_or(0));
    OnSetMode.Invoke(this);
    OnSetModePersonage().Invoke(personage_.get());
}

void PersonageActionModes::LeaveMode(PersonageActionModeType mode) {
    auto* personage = personage_.get();
    if (!personage) return;
    switch (mode) {
    case PersonageActionModeType::ThrowAbility:
        if (auto* thrower = personage->ThrowManager()) thrower->FinishPrepareToThrow();
        if (auto* sling = InGameManager::SlingshotController()) sling->DeactivateSling();
        break;
    case PersonageActionModeType::Ability:
        if (auto* abilities = personage->Abilities()) abilities->EndCast();
        PersonageAbilitiesManager::ClearCache();
        break;
    case PersonageActionModeType::Move:
        TrenchMoveManager::HideAvailablePoints();
        TrenchMoveManager::ClearCache(personage->MoveComponent());
        break;
    case PersonageActionModeType::None:
        break;
    }
}

void PersonageActionModes::EnterMode(PersonageActionModeType mode, int slot) {
    auto* personage = personage_.get();
    if (!personage) return;
    // Team 0 is the player's side; only that side gets the slingshot below.
    const bool isEnemy = personage->TeamId != 0;
    // The callbacks run after this method has returned, so they hold a Ref and test it in case the
    // component is gone by then.
    engine::Ref<PersonageActionModes> self(this);
    switch (mode) {
    case PersonageActionModeType::Move:
        TrenchMoveManager::ShowAvailablePoints(
            personage,
            [self] {
                if (self) self->OnAction();
            },
            [self] {
                if (self) self->OnWalkComplete();
            },
            isEnemy);
        break;
    case PersonageActionModeType::Ability: {
        auto* abilities = personage->Abilities();
        if (!abilities) break;
        PersonageAbilitiesManager::ShowAbilityTargets(
            personage, abilities->GetAbilityByIndex(slot), isEnemy,
            [self] {
                if (self) self->OnAction();
            },
            [self] {
                if (self) self->OnEndAction();
            });
        abilities->OnPrepareAbility(slot);
        break;
    }
    case PersonageActionModeType::ThrowAbility: {
        auto* abilities = personage->Abilities();
        auto* thrower = personage->ThrowManager();
        if (!abilities || !thrower) break;
        abilities->currentAbility = slot;
        auto* ability = abilities->GetAbilityByIndex(slot);
        engine::Ref<::qel::Abilities> holder(abilities);
        thrower->PrepareToThrow(
            ability ? ability->AbilityId : 0,
            [self] {
                if (self) self->OnAction();
            },
            [self, holder] {
                // The ability is used up while IsActionNow is still true, so a mode switch
                // attempted from there is refused; only then does the action end.
                if (holder) holder->OnUseAbility();
                if (self) self->OnEndAction();
            });
        if (!isEnemy)
            if (auto* sling = InGameManager::SlingshotController()) sling->ActivateSling(personage);
        break;
    }
    case PersonageActionModeType::None:
        break;
    }
}

void PersonageActionModes::OnWalkComplete() {
    // Must come before SetMode, which would otherwise refuse because the walk still counts as an
    // action.
    OnEndAction();
    // A turn ended during the walk (skip button, the AI's time limit) leaves nothing to aim.
    auto* turns = InGameManager::TurnManager();
    const bool stillActing = turns && turns->CurrPlayer() == personage_.get() && !turns->WaitForNextTurn();
    // No slot is passed, so aiming after a walk starts with slot 0.
    SetMode(stillActing ? PersonageActionModeType::ThrowAbility : PersonageActionModeType::None);
}

// A second start is logged and not passed on, so listeners get true and false strictly in turn.
void PersonageActionModes::OnAction() {
    if (IsActionNow) {
        engine::Log::Error("Action already true");
        return;
    }
    IsActionNow = true;
    OnActionEvent.Invoke(true);
}

void PersonageActionModes::OnEndAction() {
    if (!IsActionNow) {
        engine::Log::Error("Action already false");
        return;
    }
    IsActionNow = false;
    OnActionEvent.Invoke(false);
}

}  // namespace qel
