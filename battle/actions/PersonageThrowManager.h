#pragma once
// The throw mode's work: the ability's shell in the hand, the aiming pose, the release on
// the throwing animation's cue with the slingshot's impulse, the explosion hits turned into
// damage, and the end of the turn when the shell is done. Being knocked over while aiming
// interrupts it; a release that was pending when it happened still takes place afterwards.
#include "battle/actions/ThrowParameters.h"
#include "battle/shells/Shell.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace qel {

class AnimatorHolder;
class HeadAimAnimation;
class HittedRagdoll;
class InGamePersonage;
class MayExplode;
class SpineAimAnimation;
struct InGameAbilityData;

class PersonageThrowManager : public engine::Component {
public:
    // Set on the template.
    engine::Ref<engine::Transform> shellHand;
    engine::Ref<engine::GameObject> aimCircleAvailableView;

    int CurrentAbilityID = 0;
    Shell* CurrentShell() const { return currentShell_.get(); }
    bool NeedEnableAimCircle() const { return aimCircleThrowCount_ > 0; }
    bool IsReleasePending() const { return static_cast<bool>(onThrowEventAction_); }

    engine::Event<> OnInterruptAction;
    engine::Event<> OnEndIterruptAction;

    void PrepareToThrow(int abilityId, std::function<void()> onAction, std::function<void()> onEndAction);
    void FinishPrepareToThrow();

    // The slingshot's drag.
    void OnStartAiming();
    void UpdateDirection(const engine::Vector3& dir, float force);
    void OnEndAiming() {}
    // The release: the action starts and the throwing animation plays; the shell leaves the
    // hand on its "ThrowGrenade" cue.
    void OnThrow(const ThrowParameters& parameters);
    // The animation's events.
    void OnAnimationEvent(const std::string& eventName);

    void AddAimCircleCount(int count);

    void SaveLastShot(std::vector<engine::Vector3> positions, float power, const engine::Vector3& explosivePoint);
    struct LastShot {
        std::vector<engine::Vector3> positions;
        float power = 0;
        engine::Vector3 explosivePoint{0, 0, 0};
    };
    const LastShot& ShowLastShot() const { return lastShot_; }
    void CleanupLastShot();

    // Handlers given to the shell.
    void OnExplodeSomeone(Shell* shell, const Shell::Hits& hits);
    void OnComplete(Shell* shell);

    // Knocked over by an explosion or a hit, and back on its feet.
    void OnInterrupt();
    void OnEndInterrupt();

    void Awake() override;
    void Start() override;
#if QEL_DEVTOOLS
    // Developer shortcut: T throws the shell in the hand at once, along forward + up.
    static constexpr float kTestThrowForce = 12;
    void Update() override;
#endif
    void OnDestroy() override;

private:
    engine::Animator* Animator() const;
    // A live animator sends the release cue; without one the shell leaves at once.
    bool CueWillCome() const;
    void Release(const ThrowParameters& parameters);
    void HookInterrupts();
    void UnhookInterrupts();
    void UpdateAimCircleView();
    InGameAbilityData* AbilityById(int abilityId) const;
    void DealDamage(Shell* shell, const Shell::Hits& hits, InGameAbilityData* ability);

    engine::Ref<InGamePersonage> personage_;
    engine::Ref<AnimatorHolder> animatorHolder_;
    engine::Ref<SpineAimAnimation> spineAnimation_;
    engine::Ref<HeadAimAnimation> headAnimation_;
    engine::Ref<MayExplode> mayExplode_;
    engine::Ref<HittedRagdoll> hittedRagdoll_;
    engine::Ref<Shell> currentShell_;
    std::function<void()> onAction_, onEndAction_;
    std::function<void()> onThrowEventAction_;
    int aimCircleThrowCount_ = 0;
    LastShot lastShot_;
    bool interruptsHooked_ = false;
};

}  // namespace qel
