/*
 * Turns an animation name into an action component on the source's object, starts it, and stops
 * those still running there.
 */
#include "combat/actions/ActionsManager.h"

#include "combat/actions/ActionBase.h"
#include "combat/actions/JumpToTargetAction.h"
#include "combat/actions/JumpTroughTargetAction.h"
#include "combat/health/Health.h"

namespace qel {

// Keep these names in step with StartAction: a name accepted only here would start nothing, and
// its completion would never be called.
bool ActionsManager::IsAction(const std::string& actionName) {
    return actionName == "JumpAction" || actionName == "JumpTroughTargetAction";
}

void ActionsManager::StartAction(const std::string& actionName, const SpellData& spellData, Health* sourceHealth,
                                 SpellCaster* caster, std::shared_ptr<SpellTarget> target, float actionSpeed,
                                 std::function<void()> completeAction) {
    if (!sourceHealth) return;
    ActionBase* action = nullptr;
    if (actionName == "JumpAction")
        action = sourceHealth->gameObject()->AddComponent<JumpToTargetAction>();
    else if (actionName == "JumpTroughTargetAction")
        action = sourceHealth->gameObject()->AddComponent<JumpTroughTargetAction>();
    if (action) action->StartAction(spellData, sourceHealth, caster, std::move(target), actionSpeed, std::move(completeAction));
}

void ActionsManager::StopAction(Health* sourceHealth) {
    if (!sourceHealth) return;
    // Starting does not stop an earlier action, so several may be attached, including stopped
    // ones.
    for (auto* action : sourceHealth->gameObject()->GetComponents<ActionBase>())
        if (!action->Stopped()) action->StopAction();
}

}  // namespace qel
