#pragma once
// A battle unit that walks until its target is within range (held 1.5 longer once it
// shoots) and shoots on the clip's "Hit": a flying arrow with its auto-attack damage, or
// its attack spell. A unit without a mover never walks.
#include "combat/units/BattleUnitBase.h"
#include "core/pool/PrefabComponent.h"
#include "engine/Event.h"

#include <memory>

namespace qel {

class MoveBase;
class SpellCaster;
class SpellTarget;

class RangeUnit : public BattleUnitBase {
public:
    enum class RangeUnitState : int { Idle = 0, Chase = 1, Attack = 2 };
    static constexpr float KEEP_RANGE = 1.5f;

    // Template values.
    float range = 10;
    bool canMoveAndAttack = false;
    engine::Ref<engine::GameObject> bow;
    engine::Ref<engine::GameObject> arrow;  // also where flying arrows start
    PrefabRef arrowPrefab;
    engine::Ref<::qel::SpellCaster> spellCaster;  // else the first on the object or its children
    engine::Event<> onShootEditorAction;

    void Initialization() override;
    void UpdateCharacteristics() override;
    void OnStartActionAnimation() override;
    void SetState(RangeUnitState stat);
    using BattleUnitBase::SetState;
    RangeUnitState CurrentRangeState() const { return currentState_; }
    bool CheckDistance();
    void Shoot();
    void ArrowState(bool arrowEnabled);
    void EnableBowView();
    void DisableBowView();
    int AttackSpellId() const { return attackSpellId_; }

    void Awake() override;
    void Update() override;

protected:
    void OnAnimationEvent(const std::string& eventName) override;
    void OnFindTarget(::qel::Health* targetHealth) override;
    void StopWork() override;

private:
    engine::Ref<MoveBase> move_;
    RangeUnitState currentState_ = RangeUnitState::Idle;
    std::shared_ptr<::qel::SpellTarget> spellTarget_;
};

}  // namespace qel
