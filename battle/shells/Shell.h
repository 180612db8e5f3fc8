#pragma once
// The thrown object of a throw, base of every shell kind. The throw manager parents it to
// the hand and calls Initialization, then at release BeforeThrow, the impulse on RB() and
// OnThrow. The shell reports each of its explosions through the hit handler and calls the
// completion handler exactly once: also when it falls out of the level or is destroyed,
// so a turn never hangs on a shell.
#include "core/data/ComponentRecords.h"
#include "core/pool/PrefabComponent.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/physics/Collision.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace qel {

class Explosion;
class MayExplode;
class ShellParameters;

// What a flying shell does when it touches an explosion-reactive body.
enum class EnemyInteraction : int { None = 0, Stick = 1, Slow = 2, Stop = 3 };

// The last contact, kept past the physics callback.
struct ShellContact {
    engine::Ref<engine::GameObject> other;
    engine::Vector3 point{0, 0, 0};
    engine::Vector3 normal{0, 1, 0};
};

class Shell : public engine::Component, public engine::ICollisionReceiver {
public:
    static constexpr float MINIMUM_Y_POSITION_DESTROY = -1.0f;
    static constexpr float DESTROY_TIME = 3.0f;

    // Each body an explosion hit, with its power factor.
    using Hits = std::vector<std::pair<engine::Ref<MayExplode>, float>>;
    using CompleteHandler = std::function<void(Shell*)>;
    using ExplodeHandler = std::function<void(Shell*, const Hits&)>;

    // Set on the template.
    ::qel::ShellType ShellType = ::qel::ShellType::Timer;  // kept for the designers, read by no logic
    EnemyInteraction interactionWithEnemy = EnemyInteraction::None;
    float enemyInteractionDelay = 0.5f;  // flight time before touching bodies counts
    std::string throwSound = "NadeThrow";
    std::string activateSound, hitSound, onTapSound;
    bool HasTapLogic = false;
    bool CanTap = false;
    bool IsMainShell = true;  // thrown by the personage itself, not a sub-shell
    engine::Vector3 handPosition{0, 0, 0};
    engine::Quaternion handRotation{1, 0, 0, 0};
    bool lookOnDirection = false;
    bool smoothZeroRotationAfterThrow = false;
    engine::Ref<engine::Transform> view;  // the visible model
    engine::Ref<ShellParameters> parameters;
    bool colliderEnableOnStart = false;
    float delayedColliderTime = 0.5f;
    bool customDestroyLogic = false;  // not destroyed after its completion (mines)

    int TeamId = -1;
    engine::GameObject* SourceGO() const { return sourceGO_.get(); }
    const std::vector<engine::Ref<Shell>>& Shells() const { return shells_; }
    bool IsThrowed() const { return isThrowed_; }
    bool IsActivated() const { return isActivated_; }
    // Plays activateSound (at most once per 0.1 s), then stores the value.
    void SetIsActivated(bool value);
    bool IsHitSomething() const { return isHitSomething_; }
    const ShellContact& LastCollision() const { return lastCollision_; }
    bool IsTaped() const { return isTaped_; }
    bool IsCompleted() const { return isCompleted_; }
    engine::Rigidbody* RB() const;
    engine::Collider* Collider() const;

    engine::Event<Shell*> OnCompleteAction;
    engine::Event<Shell*> OnHitSomethingAction;
    engine::Event<> onHitSomethingUAction;  // bound by builders

    virtual void Initialization();
    virtual void BeforeThrow();
    virtual void OnThrow(CompleteHandler onComplete, ExplodeHandler onExplodeSomeone, engine::GameObject* sourceGO);
    virtual void OnTopOfTrench();
    // A contact, after the sound, the enemy interaction and LastCollision. The base stops
    // the rotation tween, marks the hit and raises the hit events; each kind runs it at its
    // first hit only.
    virtual void OnHitSomething(const ShellContact& contact);
    virtual void OnTap();

    void OnComplete();
    // The AI's tap.
    void CallTapLogic();
    void DestroyShell();

    // Relays for sub-shells: their hits go out through this shell's hit handler, and this
    // shell completes when the count of sub-shells still going drops to 0.
    void OnExplodeSomeone(Shell* shell, const Hits& hits);
    void OnCompleteAdditional(Shell* shell);
    int LeftCompleteCount() const { return leftCompleteCount_; }

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;

protected:
    // The destruction handler; the mine adds its own bookkeeping first.
    virtual void OnShellDestroyed();
    void HideView();
    // Explodes and reports the result through the hit handler.
    void ExplodeAndReport(Explosion* explosion);
    // A sub-shell from `prefab`, free in the world at `position`, flying for this shell's
    // thrower with its completion and hits relayed here; none when the template fails.
    Shell* LaunchSubShell(Shell* sub, const engine::Vector3& position);
    Shell* SpawnSubShell(const PrefabRef& prefab, const engine::Vector3& position);
    bool IsBeingDestroyed() const { return destroying_; }
    void SetUpAxis(const engine::Vector3& up);
    // Off for good: a delayed enabling still pending is dropped.
    void TurnColliderOff();
    // With a random pitch in [minPitch, maxPitch]; nothing for an empty name.
    static void PlayPitched(const std::string& sound, float minPitch, float maxPitch, float cooldown = 0);

    engine::Tween smoothRotationTween;

private:
    void EnemyInteractionCheck(const engine::Collision& collision);
    engine::Routine EnableColliderLater();

    engine::Ref<engine::GameObject> sourceGO_;
    engine::RoutineHandle colliderRoutine_;
    std::vector<engine::Ref<Shell>> shells_;
    CompleteHandler onComplete_;
    ExplodeHandler onExplodeSomeone_;
    ShellContact lastCollision_;
    int leftCompleteCount_ = 0;
    bool isThrowed_ = false;
    bool isActivated_ = false;
    bool isHitSomething_ = false;
    bool isTaped_ = false;
    bool isCompleted_ = false;
    bool destroying_ = false;
};

}  // namespace qel
