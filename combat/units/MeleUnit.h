#pragma once
// A battle unit that chases its target on foot, stops when it touches it and strikes on
// the clip's "Hit": with its auto-attack damage and on-hit effect, or, when its entity has
// an attack spell, by casting that spell again whenever the last cast has ended. The fall
// effect switches it off while the unit lies.
#include "combat/units/BattleUnitBase.h"

#include <string>
#include <utility>

namespace qel {

class MoveBase;
class SpellCaster;

class MeleUnit : public BattleUnitBase {
public:
    enum class MeleUnitState : int { Idle = 0, Chase = 1, Attack = 2 };
    static constexpr float ATTACK_RANGE = 1.0f;
    static constexpr float STOP_DISTANCE = 0.5f;

    engine::Event<MeleUnitState> OnMeleeUnitSetState;

    // Template values.
    bool onlyStayAttack = false;
    std::string beginAttackSound;
    std::string hitSound = "Hit";
    engine::Ref<::qel::SpellCaster> spellCaster;  // else the first on the object or its children

    void Initialization() override;
    void SetState(MeleUnitState stat);
    using BattleUnitBase::SetState;
    MeleUnitState CurrentMeleState() const { return currentState_; }
    // (within attack range, within stop distance) of the gap between the two bodies.
    std::pair<bool, bool> CheckDistance();
    void AttackTarget();
    int AttackSpellId() const { return attackSpellId_; }

    void Awake() override;
    void Update() override;

protected:
    void OnAnimationEvent(const std::string& eventName) override;
    void OnFindTarget(::qel::Health* targetHealth) override;
    void StopWork() override;

private:
    void StartAttackCast();

    engine::Ref<MoveBase> move_;
    MeleUnitState currentState_ = MeleUnitState::Idle;
    std::pair<bool, bool> lastDistanceCheck_{false, false};
};

}  // namespace qel
