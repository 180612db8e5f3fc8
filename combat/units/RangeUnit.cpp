/*
 * Runs a ranged fighter through Idle, Chase and Attack. OnFindTarget takes or drops the target,
 * Update walks the unit into range and turns it, and SetState halts it and sets the "Shooting"
 * flag. The shot itself waits for the clip: "TakeArrow" shows the arrow in hand, and "Hit" hides
 * it and calls Shoot, which casts the attack spell or launches a flying arrow.
 */
#include "combat/units/RangeUnit.h"

#include "combat/animation/AnimatorHolder.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/projectiles/AutoArrow.h"
#include "combat/spells/SpellCaster.h"
#include "combat/targets/SpellTarget.h"
#include "combat/units/MoveBase.h"
#include "combat/units/UnitSound.h"
#include "combat/units/UnitTurn.h"
#include "core/pool/PrefabsManager.h"
#include "core/registry/CacheComponents.h"
#include "engine/Time.h"

namespace qel {

void RangeUnit::Awake() {
    move_ = GetComponent<MoveBase>();
    if (!spellCaster) spellCaster = gameObject()->GetComponentInChildren<::qel::SpellCaster>(true);
}

void RangeUnit::Initialization() {
    BattleUnitBase::Initialization();
    ReadAttackSpell();
}

void RangeUnit::UpdateCharacteristics() {
    BattleUnitBase::UpdateCharacteristics();
    if (attackSpellId_ != 0) spellAttackSourceData_.UpdatePower();
}

void RangeUnit::OnStartActionAnimation() {
    BattleUnitBase::OnStartActionAnimation();
    // Update does nothing during an action animation, so an arrow in hand is hidden here at its
    // start.
    ArrowState(false);
}

void RangeUnit::OnFindTarget(::qel::Health* target) {
    if (!target) {
        if (CurrentTargetHealth()) {
            SetCurrentTargetHealth(nullptr);
            SetState(RangeUnitState::Idle);
        }
        spellTarget_.reset();
        return;
    }
    if (target == CurrentTargetHealth()) return;
    // As Update sends only a standing unit on its way, the walk to the old target has to end
    // before the new chase.
    if (auto* m = move_.get(); m && m->IsMoveNow()) m->Stop();
    SetCurrentTargetHealth(target);
    auto* receiver = target->EffectReceiver();
    // Built once per target and used again by each spell shot. The collider is null when the
    // target has no effect receiver.
    spellTarget_ = std::make_shared<::qel::SpellTarget>(
        TargetPair{engine::Ref<UnitCollider>(receiver ? receiver->Collider() : nullptr), engine::Ref<::qel::Health>(target)});
    SetState(RangeUnitState::Chase);
}

bool RangeUnit::CheckDistance() {
    auto* target = CurrentTargetHealth();
    if (!target) return false;
    // Attack begins at range but ends only beyond range + KEEP_RANGE. With a positive KEEP_RANGE,
    // a target moving about the edge of the range doesn't flip the unit between Chase and Attack.
    // The distance is between centres; body widths are not taken off, unlike in MeleUnit.
    const float reach = currentState_ == RangeUnitState::Attack ? range + KEEP_RANGE : range;
    return glm::distance(transform()->position(), target->transform()->position()) <= reach;
}

void RangeUnit::SetState(RangeUnitState stat) {
    // Hidden on each state change, so an arrow drawn for a shot that was broken off doesn't stay
    // in the hand; the next "TakeArrow" shows it again.
    ArrowState(false);
    currentState_ = stat;
    if (stat == RangeUnitState::Attack)
        if (auto* m = move_.get()) m->Stop();
    auto* animator = Holder() ? Holder()->Animator() : nullptr;
    if (!animator) return;
    // A unit with neither an attack spell nor auto-attack damage leaves "Shooting" untouched, even
    // in Attack.
    if (attackSpellId_ != 0 || DamageComponent().Damage != 0) animator->SetBool("Shooting", stat == RangeUnitState::Attack);
    animator->SetBool("Idle", stat == RangeUnitState::Idle);
}

void RangeUnit::Update() {
    if (IsActionAnimationNow()) return;
    if (currentState_ == RangeUnitState::Chase) {
        auto* target = CurrentTargetHealth();
        if (CheckDistance()) {
            SetState(RangeUnitState::Attack);
        } else if (!target) {
            SetState(RangeUnitState::Idle);
        } else if (auto* m = move_.get(); m && !m->IsMoveNow()) {
            m->MoveTo(target->transform(), true, {0, 0, 0});
        }
    }
    if (currentState_ != RangeUnitState::Attack) return;
    if (!CheckDistance()) {
        SetState(RangeUnitState::Chase);
        return;
    }
    // SetState has already stopped the unit on entering Attack; this ends a walk ordered since
    // then, unless the unit may move while attacking.
    if (!canMoveAndAttack) {
        if (auto* m = move_.get(); m && m->IsMoveNow()) m->Stop();
        ArrowState(false);
    }
    if (auto* target = CurrentTargetHealth())
        UnitTurn::Towards(transform(), target->transform()->position(), engine::Time::deltaTime() * 10);
}

void RangeUnit::OnAnimationEvent(const std::string& eventName) {
    if (eventName == "TakeArrow") {
        UnitSound::Play("BowPrep", transform()->position(), 0.2f, 0, 0.2f);
        ArrowState(true);
    } else if (eventName == "Hit") {
        // There is no state check here, so the sound plays and the arrow is hidden even without a
        // target; Shoot makes that check itself.
        UnitSound::Play("HitBandit", transform()->position(), 0.5f);
        ArrowState(false);
        Shoot();
    }
}

void RangeUnit::Shoot() {
    auto* target = CurrentTargetHealth();
    // StopWork clears the target but not spellTarget_, so this return also keeps a spell from
    // being cast at a target already dropped.
    if (!target) return;
    if (attackSpellId_ != 0) {
        if (spellTarget_ && spellTarget_->IsAvailableTarget())
            if (auto* caster = spellCaster.get())
                caster->CastSpell(attackSpellId_, spellAttackSourceData_, spellTarget_, true, true, false);
    } else {
        UnitSound::Play("BowFire", transform()->position(), 0.2f);
        if (auto* flying = PrefabsManager::Instantiate(arrowPrefab)) {
            // The arrow in hand gives the starting place and direction even though it has just
            // been hidden; without one the unit's own transform serves.
            engine::Transform* from = arrow ? arrow->transform() : transform();
            flying->transform()->setPosition(from->position());
            flying->transform()->setRotation(from->rotation());
            // Damage is worked out at release and passed on as a value, together with a copy of
            // the effect source.
            const auto [damage, type] = GetAutoAttackDamage();
            if (auto* autoArrow = CacheComponents::GetCachedComponent<AutoArrow>(flying->gameObject()))
                autoArrow->FlyToTarget(target, damage, type, SourceData(attackEffectSourceData_),
                                       DamageComponent().AttackEffect);
        }
    }
    // Raised whenever there was a target, even if the spell cast was skipped or no arrow could be
    // created.
    onShootEditorAction.Invoke();
}

void RangeUnit::ArrowState(bool arrowEnabled) {
    if (auto* a = arrow.get()) a->SetActive(arrowEnabled);
}

void RangeUnit::EnableBowView() {
    if (auto* b = bow.get()) b->SetActive(true);
}

void RangeUnit::DisableBowView() {
    if (auto* b = bow.get()) b->SetActive(false);
}

// Only the mover, the arrow and the target are reset. The state follows in Update, from Attack
// through Chase to Idle.
void RangeUnit::StopWork() {
    if (auto* m = move_.get()) m->Stop();
    ArrowState(false);
    SetCurrentTargetHealth(nullptr);
}

}  // namespace qel
