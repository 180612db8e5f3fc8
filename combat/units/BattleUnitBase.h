#pragma once
// The autonomous battle unit every melee and ranged fighter derives from. It owns the
// unit's battle state (None, Battle, Idle), wires its health, stats, animation events,
// target search and after-battle behaviour together, computes the auto-attack damage and
// tells its subclass when a target is found or lost and when to stop. Callers: the Summon
// effect (side, set-up, Idle), the spell caster (state changes, action animations), the
// trigger search (fighting units first), summons, unit spells, patrols, behaviours.
#include "combat/health/SourceData.h"
#include "core/data/ComponentRecords.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <string>
#include <utility>

namespace qel {

class AfterBattleBehaviourBase;
class AnimatorHolder;
class Characteristics;
class HeightMoveMechanic;
class Health;
class SearchTarget;

enum class BattleUnitState : int { None = 0, Battle = 1, Idle = 2 };

class BattleUnitBase : public engine::Component {
public:
    // How long a unit that was hit keeps hunting its attacker.
    static constexpr float MAIN_TARGET_TIME = 4.0f;

    engine::Event<BattleUnitState> OnSetState;
    engine::Event<bool> OnActionAnimationState;

    // Set on the template; may be absent.
    engine::Ref<::qel::HeightMoveMechanic> heightMoveMechanic;

    BattleUnitState CurrentUnitState() const { return state_; }
    ::qel::Health* CurrentTargetHealth() const { return currentTarget_.get(); }
    bool Initialized() const { return initialized_; }
    bool IsActionAnimationNow() const { return actionAnimationNow_; }
    // The first search on the object or its children, inactive ones included.
    ::qel::SearchTarget* SearchTarget();
    ::qel::Health* Health();
    ::qel::Characteristics* Characteristics();
    AfterBattleBehaviourBase* AfterBattleBehaviour() const { return afterBattleBehaviour_.get(); }

    // Once; later calls return at once (subclasses add what runs on every call).
    virtual void Initialization();
    virtual void UpdateCharacteristics();
    // Initialises first when needed; raises OnSetState only when the state changes.
    virtual void SetState(BattleUnitState state);
    virtual void OnStartActionAnimation();
    virtual void OnStopActionAnimation();
    // Handler of the unit's own health change: damage outside Battle turns on the attacker.
    virtual void OnHit(float damage, engine::GameObject* hitTarget, engine::GameObject* source);
    // The search hunts a live target for 4 s, still free to prefer a candidate in its zone.
    virtual void SetMainTarget(::qel::Health* targetHealth);
    // The unit's side, and the single side its search hunts.
    void SetBattleSide(HealthType healthType);
    // The damage scaled by the unit's power percentage (characteristic 3).
    std::pair<float, DamageType> GetAutoAttackDamage();
    // The entity's auto-attack record (empty when the entity has none), read again while empty.
    const AutoAttackDamageComponent& DamageComponent();
    const SourceData& AttackEffectSourceData() const { return attackEffectSourceData_; }

    void OnDestroy() override;

protected:
    virtual void OnAnimationEvent(const std::string& eventName) = 0;
    // The search's report: a target to take, or none to drop the current one.
    virtual void OnFindTarget(::qel::Health* targetHealth) = 0;
    virtual void StopWork() = 0;

    void SetCurrentTargetHealth(::qel::Health* health);
    AnimatorHolder* Holder() const { return animatorHolder_.get(); }
    // The entity's attack spell (0: none) and, with one, its own damage source.
    void ReadAttackSpell();
    SourceData attackEffectSourceData_;
    int attackSpellId_ = 0;
    SourceData spellAttackSourceData_;

private:
    void OnFoundTarget(::qel::Health* target);
    void OnDeath();
    void OnAnimationEventCheck(const std::string& eventName);
    void SubscribeAnimationEvents();
    void UnsubscribeAnimationEvents();
    // Strayed too far during battle: back to Idle without searching, target dropped.
    void OnTooFar(bool startBehaviour);

    BattleUnitState state_ = BattleUnitState::None;
    engine::Ref<::qel::Health> currentTarget_;
    engine::Ref<::qel::SearchTarget> searchTarget_;
    engine::Ref<::qel::Health> health_;
    engine::Ref<::qel::Characteristics> characteristics_;
    engine::Ref<AnimatorHolder> animatorHolder_;
    engine::Ref<AfterBattleBehaviourBase> afterBattleBehaviour_;
    AutoAttackDamageComponent damageComponent_;
    bool initialized_ = false;
    bool actionAnimationNow_ = false;
};

}  // namespace qel
