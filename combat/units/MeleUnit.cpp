/*
 * Runs a three-state fight: Idle without a target, Chase until the gap is small enough, Attack
 * until it grows again. The target search enters through OnFindTarget, Update moves between the
 * states each frame, and SetState applies each state to mover, animator and spell caster. Damage
 * doesn't come from Update: the clip's "Hit" event leads to AttackTarget, or a spell cast replaces
 * it. lastDistanceCheck_ must be refreshed before Attack is set, because SetState reads it to
 * decide whether to stop.
 */
#include "combat/units/MeleUnit.h"

#include "combat/animation/AnimatorHolder.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/spells/SpellDataExtensions.h"
#include "combat/units/HeightMoveMechanic.h"
#include "combat/units/MoveBase.h"
#include "combat/units/UnitSound.h"
#include "combat/units/UnitTurn.h"
#include "engine/Time.h"

namespace qel {

void MeleUnit::Awake() {
    move_ = GetComponent<MoveBase>();
    if (!spellCaster) spellCaster = gameObject()->GetComponentInChildren<::qel::SpellCaster>(true);
}

void MeleUnit::Initialization() {
    BattleUnitBase::Initialization();
    ReadAttackSpell();
}

void MeleUnit::OnFindTarget(::qel::Health* target) {
    if (!target) {
        if (CurrentTargetHealth()) {
            SetCurrentTargetHealth(nullptr);
            SetState(MeleUnitState::Idle);
        }
        return;
    }
    // A repeated report of the same target is ignored, so it can't throw a running attack back to
    // Chase.
    if (target == CurrentTargetHealth()) return;
    // Update orders a walk only when the mover stands still, so without this stop the unit would
    // go on following the old target.
    if (auto* m = move_.get(); m && m->IsMoveNow()) m->Stop();
    SetCurrentTargetHealth(target);
    SetState(MeleUnitState::Chase);
}

std::pair<bool, bool> MeleUnit::CheckDistance() {
    auto* target = CurrentTargetHealth();
    auto* own = Health();
    if (!target) return {false, false};
    const float ownWidth = own ? own->UnitWidth : 0;
    // The gap is the distance between centres less half of each width. With widths 1.0 and 0.6,
    // centres 2.0 apart leave 1.2, too far; 1.7 leaves 0.9, close enough to strike while still
    // walking; 1.2 leaves 0.4, where the unit also stops. With onlyStayAttack the middle case
    // doesn't count, so striking begins only below 0.5.
    const float gap = glm::distance(transform()->position(), target->transform()->position()) - ownWidth / 2 -
                      target->UnitWidth / 2;
    return {!onlyStayAttack && gap < ATTACK_RANGE, gap < STOP_DISTANCE};
}

void MeleUnit::StartAttackCast() {
    if (auto* caster = spellCaster.get())
        caster->StartCastSpellWithAnimation(attackSpellId_, spellAttackSourceData_, nullptr, false, true, false);
}

void MeleUnit::SetState(MeleUnitState stat) {
    currentState_ = stat;
    if (stat == MeleUnitState::Attack && lastDistanceCheck_.second)
        if (auto* m = move_.get()) m->Stop();
    auto* animator = Holder() ? Holder()->Animator() : nullptr;
    // A unit without an attack spell strikes through the animator's "Attack" flag. One with a
    // spell casts at once here, and Update repeats the cast when the caster has none running.
    if (attackSpellId_ == 0) {
        if (animator) animator->SetBool("Attack", stat == MeleUnitState::Attack);
    } else if (stat == MeleUnitState::Attack) {
        StartAttackCast();
    }
    if (animator) animator->SetBool("Idle", stat == MeleUnitState::Idle);
    OnMeleeUnitSetState.Invoke(stat);
}

void MeleUnit::Update() {
    if (IsActionAnimationNow()) return;
    if (currentState_ == MeleUnitState::Chase) {
        lastDistanceCheck_ = CheckDistance();
        auto* target = CurrentTargetHealth();
        if (lastDistanceCheck_.first || lastDistanceCheck_.second) {
            SetState(MeleUnitState::Attack);
        } else if (!target) {
            SetState(MeleUnitState::Idle);
        } else if (auto* m = move_.get(); m && !m->IsMoveNow()) {
            auto* height = heightMoveMechanic.get();
            // The height mechanic is asked on each frame the unit stands in Chase. While it
            // answers true it steers the unit itself; a direct walk ordered here would pull the
            // unit off its waiting place.
            if (!height || !height->NeedUseHeightMechanic(target->transform()->position()))
                m->MoveTo(target->transform(), true, {0, 0, 0});
        }
    }
    // An Attack set just above goes on in the same frame; an Idle or Chase ends here.
    if (currentState_ != MeleUnitState::Attack) return;
    lastDistanceCheck_ = CheckDistance();
    if (!lastDistanceCheck_.first && !lastDistanceCheck_.second) {
        SetState(MeleUnitState::Chase);
        return;
    }
    if (lastDistanceCheck_.second)
        if (auto* m = move_.get(); m && m->IsMoveNow()) m->Stop();
    if (auto* target = CurrentTargetHealth())
        UnitTurn::Towards(transform(), target->transform()->position(), engine::Time::deltaTime() * 10);
    if (attackSpellId_ != 0)
        if (auto* caster = spellCaster.get(); caster && !caster->CurrentSpellCast()) StartAttackCast();
}

void MeleUnit::OnAnimationEvent(const std::string& eventName) {
    // A "Hit" that arrives after the unit has left Attack deals no damage.
    if (currentState_ != MeleUnitState::Attack) return;
    if (eventName == "Hit") {
        AttackTarget();
    } else if (eventName == "StartHit" && !beginAttackSound.empty()) {
        UnitSound::Play(beginAttackSound, transform()->position(), 0.8f);
    }
}

void MeleUnit::AttackTarget() {
    if (attackSpellId_ != 0) return;
    const auto [damage, type] = GetAutoAttackDamage();
    if (auto* target = CurrentTargetHealth()) {
        target->ChangeHealth(-damage, gameObject(), type, false);
        const int effect = DamageComponent().AttackEffect;
        // The blow may have killed the target or made the unit drop it, so the on-hit effect is
        // added only if a current target remains and the one struck still lives.
        if (CurrentTargetHealth() && !target->IsDeath() && effect != 0) {
            const SpellData data = SpellDataExtensions::GetModifiedSpellData(effect, attackEffectSourceData_.Modificators());
            attackEffectSourceData_.UpdatePower();
            if (auto* receiver = target->EffectReceiver())
                receiver->AddEffects(data.Effects, SourceData(attackEffectSourceData_), false);
        }
    }
    if (!hitSound.empty()) UnitSound::Play(hitSound, transform()->position(), 0.8f, 0.4f);
}

// The state is left as it is and Update winds it down: without a target, Attack turns to Chase on
// one update and Chase to Idle on the next.
void MeleUnit::StopWork() {
    if (auto* m = move_.get()) m->Stop();
    SetCurrentTargetHealth(nullptr);
}

}  // namespace qel
