#pragma once
// Casts one of the unit's spells (a listed one, or any in random order) and completes when
// the cast ends: at once for a spell without animation, else on the caster's end event.
#include "combat/units/behaviour/UnitBattleBehaviourAction.h"

namespace qel {

class SpellCaster;

class CastSpellUnitBattleBehaviourAction : public UnitBattleBehaviourAction {
public:
    bool RandomSpell = false;
    int SpellId = 0;
    bool ignoreCooldown = true;
    bool ignoreManaCost = true;

    void DoAction() override;
    void StopAction() override;
    void OnBehaviourDestroyed() override;
    const char* TypeName() const override { return "CastSpellUnitBattleBehaviourAction"; }

private:
    void OnStartCastAnimation() { castAnimationIsStarted_ = true; }
    void OnCast(int spellId);
    void OnEndCastAnimation();
    void Subscribe(SpellCaster* caster);
    void Unsubscribe();
    bool TryCast(SpellCaster* caster, int spellId);

    bool success_ = false;
    bool castAnimationIsStarted_ = false;
    bool skillCasted_ = false;
    bool initializedAction_ = false;
};

}  // namespace qel
