#pragma once
// Every animated unit's access to its animator: finds and caches it, keeps the attack and
// move speeds across an animator or controller change and a re-activation, fires a trigger
// with a fallback that swaps in a clip of its own, and calls back once the animator shows a
// named state (looked at every 0.2 s of game time). The parameter names the game sets are
// the contract of the personage and unit controllers under assets/Animation.
#include "combat/animation/AdditionalAnimations.h"
#include "combat/animation/AnimationEventsHandler.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class AnimatorHolder : public engine::Component {
public:
    static constexpr const char* ATTACK_SPEED_NAME = "AttackSpeed";
    static constexpr const char* MOVE_SPEED_NAME = "MoveSpeed";
    static constexpr float WAIT_POLL_SECONDS = 0.2f;

    // Raised after the event handler was replaced; its old subscribers were dropped.
    engine::Event<> OnEventHandlerReset;

    // Set in the object template, else found lazily.
    engine::Ref<AnimationEventsHandler> animationEventHandler;
    // Set in the object template; absent when the unit has no extra clips.
    std::optional<qel::AdditionalAnimations> additionalAnimations;

    // The first animator of this object and its children (inactive ones too) unless set.
    engine::Animator* Animator();
    void SetAnimator(engine::Animator* animator);
    // Taken from the animator's object on first use; its re-enable re-applies the speeds.
    AnimationEventsHandler* AnimationEventHandler();
    // None without the record; otherwise the record, tied to this holder's animator.
    qel::AdditionalAnimations* AdditionalAnimations();

    void EnableAnimator();
    void DisableAnimator();

    void SetAttackSpeed(float value);
    void SetMoveSpeed(float value);
    // Sets every remembered speed on the animator again.
    void OnHandlerEnable();

    // Fires `parameterName` when the animator has it; else, when the extra clip
    // `replaceToAnimationName` could take the place of `replaceFromAnimationName`,
    // `replaceToParameterName`; else `defaultParameterName`.
    void SetTriggerWithReplaceMechanic(const std::string& parameterName, const std::string& defaultParameterName,
                                       const std::string& replaceToParameterName,
                                       const std::string& replaceFromAnimationName,
                                       const std::string& replaceToAnimationName);
    // Read from the first animator seen and never read again.
    bool HasParameter(const std::string& parameterName);

    // Calls `onReady` once `animatorState` is current on `layer` (0 or 1), at the earliest
    // 0.2 s from now; waits are answered in the order added.
    void WaitForState(const std::string& animatorState, int layer, std::function<void()> onReady);
    // Drops every wait without calling it.
    void ClearWaitForStatesList();
    std::size_t PendingWaitCount() const { return waitForStateList_.size(); }

    void UpdateAnimator(engine::Animator* newAnimator, AnimationEventsHandler* eventsHandler);
    void SetAnimatorControllerController(std::shared_ptr<const engine::RuntimeAnimatorController> controller);
    static void CopyAnimatorParameters(engine::Animator* prevAnimator, engine::Animator* newAnimator);
    void ResetEventHandler();
    void ResetAnimatorParameters();

    void Awake() override;
    void OnDestroy() override;

private:
    struct StateWait {
        std::uint64_t id = 0;
        std::string state;
        int layer = 0;
        std::function<void()> onReady;
    };

    void Subscribe(AnimationEventsHandler* handler);
    void Unsubscribe(AnimationEventsHandler* handler);
    void SetRemembered(const char* name, float value);
    engine::Routine PollStates();

    engine::Ref<engine::Animator> animator_;
    std::map<std::string, float> lastSavedParameters_;
    std::vector<StateWait> waitForStateList_;
    std::uint64_t nextWaitId_ = 0;
    std::optional<std::map<std::string, engine::AnimatorParameterKind>> cachedParameters_;
    std::array<engine::AnimatorStateInfo, 2> currentStates_;
    std::shared_ptr<const engine::RuntimeAnimatorController> lastAnimatorController_;
    engine::RoutineHandle poll_;
};

}  // namespace qel
