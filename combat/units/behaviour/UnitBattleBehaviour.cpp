/*
 * Runs a list of actions while the unit is in Battle. Entering Battle resets the progress and
 * starts the first slot; each completion then picks the next slot and runs it, within the same
 * call or, after a wrap or a retry, on the next frame. Results come in through CompleteAction,
 * from the action itself, from the time limit or at once for actions that aren't waited for.
 * isWork_ guards the whole loop, so late completions and delayed calls do nothing once the list
 * has stopped.
 */
#include "combat/units/behaviour/UnitBattleBehaviour.h"

#include "combat/health/Health.h"
#include "combat/units/BattleUnitBase.h"
#include "core/data/EntitiesDataManager.h"
#include "core/delay/DelayCallManager.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/registry/CacheComponents.h"
#include "core/registry/IDComponent.h"
#include "core/registry/SourceIdManager.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace qel {

void UnitBattleBehaviour::Start() {
    if (actions.empty()) {
        engine::Log::Error("actions is empty");
        return;
    }
    inert_ = false;
    battleUnit_ = CacheComponents::GetCachedComponent<BattleUnitBase>(gameObject());
    health_ = CacheComponents::GetCachedComponent<::qel::Health>(gameObject());
    if (auto* unit = battleUnit_.get()) unit->OnSetState.Add(this, [this](BattleUnitState s) { OnBattleUnitState(s); });
    const int id = SceneObjectIDComponentExtension::GetID(gameObject());
    if (auto entity = EntitiesDataManager::GetEntityIgnoreMissing(id); entity && EntityDataExtension::HasComponent<SpellsList>(entity)) {
        hasSpellList_ = true;
        spellList_ = EntityDataExtension::GetComponent<SpellsList>(entity).Spells;
    }
    // A spell listed twice keeps its first source, as emplace doesn't overwrite.
    for (int spell : spellList_)
        spellIdToSourceData_.emplace(spell, SourceData(SourceIdManager::RegisterNewSource("UnitSkill_"), health_.get(), false, 0));
    // Null slots are skipped but still counted, so an action's index stays equal to its place in
    // the list.
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i]) actions[i]->Initialization(this, static_cast<int>(i));
}

void UnitBattleBehaviour::OnDestroy() {
    UnsubscribeTick();
    if (auto* unit = battleUnit_.get()) unit->OnSetState.Remove(this);
    // Actions are shared and may outlive this component, so each one is told to drop its
    // subscriptions and delayed calls.
    for (auto& a : actions)
        if (a) a->OnBehaviourDestroyed();
}

int UnitBattleBehaviour::CompleteCount(const UnitBattleBehaviourAction* action) const {
    if (!action) return 0;
    auto it = actionsCompleteCount_.find(action->ActionIndex());
    return it == actionsCompleteCount_.end() ? 0 : it->second;
}

UnitBattleBehaviourAction* UnitBattleBehaviour::GetAction(int actionIndex) const {
    for (auto& a : actions)
        if (a && a->ActionIndex() == actionIndex) return a.get();
    return nullptr;
}

void UnitBattleBehaviour::OnBattleUnitState(BattleUnitState state) {
    if (state == BattleUnitState::Battle) {
        // A repeated Battle state must not restart a list that is already playing.
        if (isWork_) return;
        lastActionIsSuccess_ = false;
        currentActionIndex_ = 0;
        isWork_ = true;
        actionsCompleteCount_.clear();
        DoAction();
    } else if (isWork_) {
        StopActions();
    }
}

void UnitBattleBehaviour::SubscribeTick() {
    FrameUpdateEvent::OnSecondTick.Remove(this);
    FrameUpdateEvent::OnSecondTick.Add(this, [this] { OnSecondTick(); });
}

void UnitBattleBehaviour::UnsubscribeTick() { FrameUpdateEvent::OnSecondTick.Remove(this); }

void UnitBattleBehaviour::DoAction() {
    if (!isWork_) return;
    if (auto* h = health_.get(); h && h->IsDeath()) {
        StopActions();
        return;
    }
    if (currentActionIndex_ < 0 || static_cast<std::size_t>(currentActionIndex_) >= actions.size()) return;
    auto action = actions[static_cast<std::size_t>(currentActionIndex_)];  // kept alive through its own run
    if (!action) return;
    // Zero means no limit. The tick is attached before the action runs, because an action that
    // completes inside DoAction detaches it again.
    if (action->additionalData.MaxCompleteTime != 0) {
        leftTimeForAction_ = action->additionalData.MaxCompleteTime;
        SubscribeTick();
    }
    const int index = currentActionIndex_;
    action->DoAction();
    // Such an action's own report is ignored by CompleteAction, so the list is moved on here and
    // the step counts as a success. The index and isWork_ are checked again because the action may
    // have advanced the list or ended the battle.
    if (currentActionIndex_ == index && action->additionalData.DontWaitComplete && isWork_) {
        UnsubscribeTick();
        CompleteAction(actions[static_cast<std::size_t>(currentActionIndex_)].get(), true, true);
    }
}

void UnitBattleBehaviour::OnSecondTick() {
    leftTimeForAction_ -= 1;
    // Whole ticks are counted, so a limit of 2.5 runs out on the third: 1.5, 0.5, -0.5.
    if (leftTimeForAction_ <= 0) SkipCurrentAction();
}

void UnitBattleBehaviour::SkipCurrentAction() {
    if (!isWork_) return;
    UnsubscribeTick();
    auto* action = GetAction(currentActionIndex_);
    if (!action) return;
    action->StopAction();
    // StopAction isn't relied on to report, so the failure is recorded here; an action marked
    // Necessarily is then tried again.
    CompleteAction(action, false, false);
}

void UnitBattleBehaviour::DoActionNextFrame() {
    // The reference lets the delayed call notice that the component has been destroyed in the
    // meantime.
    engine::Ref<UnitBattleBehaviour> self(this);
    DelayCallManager::DelayCall(
        [self] {
            if (auto* b = self.get()) b->DoAction();
        },
        0);
}

void UnitBattleBehaviour::CompleteAction(UnitBattleBehaviourAction* action, bool success, bool ignoreDontWaitComplete) {
    if (!action || !isWork_) return;
    if (action->additionalData.DontWaitComplete && !ignoreDontWaitComplete) return;
    if (currentActionIndex_ != action->ActionIndex()) engine::Log::Error("Something wrong");
    lastActionIsSuccess_ = success;
    UnsubscribeTick();
    // The index stays put and nothing is counted, so the same action runs again on the next frame.
    if (!success && action->additionalData.Necessarily) {
        DoActionNextFrame();
        return;
    }
    // Failures that need no retry use up the limit too, not just successes.
    if (action->additionalData.MaxCompleteCount != 0) ++actionsCompleteCount_[action->ActionIndex()];
    const auto [wrapped, found] = SetNextActionIndex();
    // No action is started in these cases, yet isWork_ stays true until Battle is left.
    if (!found || (oneCycle && wrapped)) return;
    // Going on directly nests the calls, so a list of instant actions would recurse without end;
    // waiting a frame at each wrap breaks that.
    if (!wrapped) DoAction();
    else DoActionNextFrame();
}

std::pair<bool, bool> UnitBattleBehaviour::SetNextActionIndex() {
    const int n = static_cast<int>(actions.size());
    if (n == 0) return {false, false};
    bool wrapped = false;
    int candidate = currentActionIndex_;
    // Each slot is tried once, the current one last. With three actions and slot 1 current the
    // order is 2, 0, 1, and wrapped turns true on reaching 0. A single action therefore always
    // follows itself as a wrap.
    for (int tried = 0; tried < n; ++tried) {
        ++candidate;
        if (candidate >= n) {
            candidate = 0;
            wrapped = true;
        }
        currentActionIndex_ = candidate;
        auto* a = actions[static_cast<std::size_t>(candidate)].get();
        if (!a || !a->additionalData.IsEnabled) continue;
        const int limit = a->additionalData.MaxCompleteCount;
        if (limit != 0 && CompleteCount(a) >= limit) continue;
        // The roll is made only for slots that passed the checks above; a chance of 0 is never
        // chosen and 1 always is.
        if (engine::Random::Range(0.01f, 1.0f) <= a->additionalData.ChanceDoAction) return {wrapped, true};
    }
    return {wrapped, false};
}

void UnitBattleBehaviour::StopActions() {
    if (!isWork_) return;
    UnsubscribeTick();
    // Cleared before the current action is stopped, so a completion it reports while stopping
    // can't start the next one.
    isWork_ = false;
    if (auto* current = GetAction(currentActionIndex_)) current->StopAction();
    for (auto& a : actions)
        if (a) a->OnStopAllActions();
}

}  // namespace qel
