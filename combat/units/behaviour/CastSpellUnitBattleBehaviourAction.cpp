/*
 * Starts a spell through the behaviour's caster and turns the caster's events into one completion
 * report. The flags tell apart a cast that finished inside the start call, one that plays an
 * animation and one that fires later without any. Handlers are attached only for the length of a
 * run.
 */
#include "combat/units/behaviour/CastSpellUnitBattleBehaviourAction.h"

#include "combat/spells/SpellCaster.h"
#include "combat/units/behaviour/UnitBattleBehaviour.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qel {

void CastSpellUnitBattleBehaviourAction::DoAction() {
    auto* behaviour = Behaviour();
    auto* caster = behaviour ? behaviour->SpellCaster() : nullptr;
    if (!caster || caster->CurrentSpellCast() || !behaviour->SpellList()) {
        engine::Log::Error("Something wrong");
        OnEndCastAnimation();
        return;
    }
    // Every run starts clean; an earlier instant cast must not end this one at once.
    success_ = castAnimationIsStarted_ = initializedAction_ = skillCasted_ = false;
    // A chance of 1 always passes and 0 never does, since the roll starts at 0.01; a failed roll
    // completes the action as unsuccessful.
    if (engine::Random::Range(0.01f, 1.0f) > additionalData.ChanceDoAction) {
        OnEndCastAnimation();
        return;
    }
    Subscribe(caster);
    if (RandomSpell) {
        std::vector<std::pair<int, int>> keyed;
        // Random sort keys shuffle the whole list, so a spell that can't start gives way to the
        // next one in the shuffled order.
        for (int id : *behaviour->SpellList()) keyed.emplace_back(engine::Random::Range(0, 1 << 30), id);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [key, id] : keyed)
            if (TryCast(caster, id)) {
                success_ = true;
                break;
            }
    } else if (behaviour->SpellIdToSourceData().count(SpellId)) {
        success_ = TryCast(caster, SpellId);
    } else {
        engine::Log::Error("Missing spell {}", SpellId);
        success_ = false;
    }
    // An instant spell has already raised OnCast here, so it falls through and completes now;
    // otherwise the action stays open and waits for the caster's events.
    if (success_ && !skillCasted_) {
        initializedAction_ = true;
        return;
    }
    OnEndCastAnimation();
}

bool CastSpellUnitBattleBehaviourAction::TryCast(SpellCaster* caster, int spellId) {
    auto it = Behaviour()->SpellIdToSourceData().find(spellId);
    if (it == Behaviour()->SpellIdToSourceData().end()) return false;
    SourceData source = it->second;
    source.UpdatePower();
    return caster->StartCastSpellWithAnimation(spellId, source, nullptr, ignoreCooldown, ignoreManaCost, false);
}

void CastSpellUnitBattleBehaviourAction::Subscribe(SpellCaster* caster) {
    Unsubscribe();
    caster->OnStartAnimation.Add(this, [this] { OnStartCastAnimation(); });
    caster->OnCastSpell.Add(this, [this](int id) { OnCast(id); });
    caster->OnEndAnimation.Add(this, [this] { OnEndCastAnimation(); });
}

void CastSpellUnitBattleBehaviourAction::Unsubscribe() {
    auto* behaviour = Behaviour();
    auto* caster = behaviour ? behaviour->SpellCaster() : nullptr;
    if (!caster) return;
    caster->OnStartAnimation.Remove(this);
    caster->OnCastSpell.Remove(this);
    caster->OnEndAnimation.Remove(this);
}

void CastSpellUnitBattleBehaviourAction::OnCast(int /*spellId*/) {
    // With an animation running, the end event closes the action, so the cast itself is ignored.
    if (castAnimationIsStarted_) return;
    skillCasted_ = true;
    if (initializedAction_) {
        success_ = true;
        OnEndCastAnimation();
    }
}

void CastSpellUnitBattleBehaviourAction::OnEndCastAnimation() {
    // Detached before reporting, because completion may start another cast on the same caster,
    // whose events must not reach this action.
    Unsubscribe();
    Complete(success_);
}

void CastSpellUnitBattleBehaviourAction::StopAction() {
    // Detached first, so an end event raised by StopCasting can't be reported as a completion.
    Unsubscribe();
    auto* behaviour = Behaviour();
    if (auto* caster = behaviour ? behaviour->SpellCaster() : nullptr) caster->StopCasting();
}

void CastSpellUnitBattleBehaviourAction::OnBehaviourDestroyed() { Unsubscribe(); }

}  // namespace qel
