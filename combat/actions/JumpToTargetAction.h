#pragma once
// Jumps onto the spot of the cast's zone in an arc 1 high; lands where it started when the
// cast holds no zone. Speed s makes the jump last 1 / s^2 seconds.
#include "combat/actions/ActionBase.h"
#include "engine/Ref.h"

namespace qel {

class AnimatorHolder;

class JumpToTargetAction : public ActionBase {
public:
    void StartAction(const SpellData& spellData, Health* sourceHealth, SpellCaster* caster,
                     std::shared_ptr<SpellTarget> target, float actionSpeed,
                     std::function<void()> completeAction) override;
    void StopAction() override;
    void Update() override;

    // Shared by both jumps: one frame of the arc; true once it has landed.
    static bool StepJump(engine::Transform* t, float& jumpTimer, float jumpDuration, float actionSpeed,
                         const engine::Vector3& from, const engine::Vector3& to, float jumpHeight);
    // Both jumps walk back when they can; a unit stranded off the mesh is put back.
    static void ReturnIfStranded(engine::GameObject* go, Health* source, const engine::Vector3& initialPosition);
    // Switches the navigation agent off, stops the mover and fires "JumpAttack".
    static AnimatorHolder* BeginJump(engine::GameObject* go, Health* source);

    engine::Vector3 TargetPosition() const { return targetPosition; }
    float JumpDuration() const { return jumpDuration; }

private:
    engine::Ref<AnimatorHolder> animatorHolder;
    engine::Vector3 initialPosition{0, 0, 0};
    float jumpHeight = 1;
    float jumpDuration = 1;
    engine::Vector3 targetPosition{0, 0, 0};
    float jumpTimer = 0;
};

}  // namespace qel
