#pragma once
// Jumps two units past the target (onto its spot when that is off the walkable area),
// starting the cast's zone as it leaves the ground. Without a zone it starts nothing and
// lands where it started.
#include "combat/actions/ActionBase.h"
#include "engine/Ref.h"

namespace qel {

class AnimatorHolder;

class JumpTroughTargetAction : public ActionBase {
public:
    void StartAction(const SpellData& spellData, Health* sourceHealth, SpellCaster* caster,
                     std::shared_ptr<SpellTarget> target, float actionSpeed,
                     std::function<void()> completeAction) override;
    void StopAction() override;
    void Update() override;

    engine::Vector3 TargetPosition() const { return targetPosition; }

private:
    engine::Ref<AnimatorHolder> animatorHolder;
    engine::Vector3 initialPosition{0, 0, 0};
    float jumpHeight = 1;
    float jumpDuration = 1;
    engine::Vector3 targetPosition{0, 0, 0};
    float jumpTimer = 0;
    engine::Vector3 startCasterPosition{0, 0, 0};
    SpellData spellData;
};

}  // namespace qel
