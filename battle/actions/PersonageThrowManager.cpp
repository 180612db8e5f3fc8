/*
 * Takes a shell from the hand to its damage and the end of the turn. PrepareToThrow creates the
 * shell and stores the caller's two callbacks; OnThrow starts the action and stores the release in
 * onThrowEventAction_, which the animation cue then runs. After that the shell reports its hits
 * and its end through callbacks given to it in Release. A filled onThrowEventAction_ means a throw
 * is under way but the shell is still held, and the interrupt handlers choose their course by it.
 * Those handlers are hooked by PrepareToThrow and unhooked by FinishPrepareToThrow or OnDestroy.
 */
#include "battle/actions/PersonageThrowManager.h"

#include "battle/abilities/Abilities.h"
#include "battle/camera/CameraController.h"
#include "battle/explosions/MayExplode.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/ragdoll/HittedRagdoll.h"
#include "battle/slingshot/SlingshotController.h"
#include "battle/turns/TurnManager.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/animation/HeadAimAnimation.h"
#include "combat/animation/SpineAimAnimation.h"
#include "combat/health/Health.h"
#include "core/data/EntitiesDataManager.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#if QEL_DEVTOOLS
#include "engine/platform/Input.h"
#endif

namespace qel {
namespace {
constexpr const char* kThrowEvent = "ThrowGrenade";
// Its address, not its value, goes into the HandlerKey, which sets the interrupt handlers apart
// from the animation handler keyed by the component alone.
const int kInterruptTag = 0;
}  // namespace

void PersonageThrowManager::Awake() {
    personage_ = GetComponent<InGamePersonage>();
    animatorHolder_ = GetComponent<AnimatorHolder>();
    spineAnimation_ = GetComponentInChildren<SpineAimAnimation>(true);
    headAnimation_ = GetComponentInChildren<HeadAimAnimation>(true);
    mayExplode_ = GetComponent<MayExplode>();
    hittedRagdoll_ = GetComponent<HittedRagdoll>();
}

void PersonageThrowManager::Start() {
    if (auto* holder = animatorHolder_.get())
        if (auto* events = holder->AnimationEventHandler()) {
            // Removing first keeps a single handler, so one cue is not handled twice.
            events->OnEvent.Remove(engine::HandlerKey(this));
            events->OnEvent.Add(engine::HandlerKey(this), [this](const std::string& name) { OnAnimationEvent(name); });
        }
}

engine::Animator* PersonageThrowManager::Animator() const {
    auto* holder = animatorHolder_.get();
    return holder ? holder->Animator() : nullptr;
}

bool PersonageThrowManager::CueWillCome() const {
    auto* animator = Animator();
    // animatorHolder_ can be used without a test here, because Animator() returns null when there
    // is no holder and the chain stops.
    return animator && animator->isActiveAndEnabled() && animatorHolder_->AnimationEventHandler();
}

// Gives null when the personage, its abilities or the id is missing; DealDamage accepts that and
// does nothing.
InGameAbilityData* PersonageThrowManager::AbilityById(int abilityId) const {
    auto* personage = personage_.get();
    auto* abilities = personage ? personage->Abilities() : nullptr;
    return abilities ? abilities->GetAbilityById(abilityId) : nullptr;
}

void PersonageThrowManager::PrepareToThrow(int abilityId, std::function<void()> onAction,
                                           std::function<void()> onEndAction) {
    onAction_ = std::move(onAction);
    onEndAction_ = std::move(onEndAction);
    // A release left from an earlier preparation would otherwise throw the new shell with the old
    // parameters.
    onThrowEventAction_ = nullptr;
    HookInterrupts();
    engine::Log::Info("PrepareShell_{}", gameObject()->name());
    if (auto* animator = Animator()) {
        animator->SetBool("Throw", false);
        animator->SetBool("Idle", false);
        animator->SetTrigger("ThrowPrep");
    }
    CurrentAbilityID = abilityId;
    auto record = EntitiesDataManager::GetComponent<AbilityComponentData>(abilityId);
    // Without a hand set on the template the shell hangs on the personage's own transform.
    auto* hand = shellHand ? shellHand.get() : transform();
    auto* instance = PrefabsManager::Instantiate(record.ShellPrefab, hand);
    auto* shell = instance ? instance->GetComponent<Shell>() : nullptr;
    if (!shell) {
        engine::Log::Error("[PersonageThrowManager] => PrepareToThrow. No shell for ability {}", abilityId);
        // The prefab was created but carries no Shell, so the instance is removed rather than left
        // in the hand.
        if (instance) PrefabsManager::Destroy(instance->gameObject());
        currentShell_.reset();
        return;
    }
    currentShell_ = shell;
    // Makes DealDamage use the ability's Damage for this shell; shells without the mark use
    // AdditionalDamage.
    shell->IsMainShell = true;
    shell->Initialization();
}

void PersonageThrowManager::FinishPrepareToThrow() {
    if (auto* shell = currentShell_.get()) {
        // Only a shell still in the hand is destroyed. One already thrown is merely forgotten
        // here, since it still has to explode and report back.
        if (!shell->IsThrowed()) PrefabsManager::Destroy(shell->gameObject());
        engine::Log::Info("FinishShell{}", gameObject()->name());
    }
    currentShell_.reset();
    onThrowEventAction_ = nullptr;
    if (auto* animator = Animator()) {
        animator->SetBool("Idle", true);
        animator->SetBool("Throw", false);
        animator->ResetTrigger("ThrowPrep");
        animator->ResetTrigger("ThrowAim");
    }
    UnhookInterrupts();
}

void PersonageThrowManager::OnStartAiming() {
    if (auto* animator = Animator()) animator->SetTrigger("ThrowAim");
}

void PersonageThrowManager::UpdateDirection(const engine::Vector3& dir, float force) {
    if (auto* spine = spineAnimation_.get()) spine->UpdateAimingDirection(dir, force);
    if (auto* head = headAnimation_.get()) head->UpdateAimingForce(force);
}

void PersonageThrowManager::OnThrow(const ThrowParameters& parameters) {
    // Called before anything else, so the action already counts as started if the shell leaves at
    // once further down.
    if (onAction_) onAction_();
    // The parameters are captured by copy because the release usually runs later, on the cue, when
    // the caller's object may be gone.
    onThrowEventAction_ = [this, parameters] { Release(parameters); };
    // Each throw uses up one aim circle. With a count of 1 it drops to 0 and the view is hidden;
    // at 0 it stays there.
    if (aimCircleThrowCount_ > 0) {
        --aimCircleThrowCount_;
        UpdateAimCircleView();
    }
    if (auto* animator = Animator()) {
        animator->ResetTrigger("ThrowAim");
        animator->SetBool("Throw", true);
    }
    // Without a live animator no cue ever comes: the shell leaves the hand at once.
    if (!CueWillCome()) OnAnimationEvent(kThrowEvent);
}

#if QEL_DEVTOOLS
void PersonageThrowManager::Update() {
    auto* shell = currentShell_.get();
    if (!shell || shell->IsThrowed() || !engine::Input::GetKeyDown(engine::KeyCode::T)) return;
    // A throw already under way only waits for its cue: the action must not start twice.
    if (!onThrowEventAction_) OnThrow({transform()->forward() + transform()->up(), kTestThrowForce, 0});
    // Releases without waiting for the cue. If OnThrow has already released the shell for lack of
    // a live animator, nothing is pending and this call returns early.
    OnAnimationEvent(kThrowEvent);
}
#endif

void PersonageThrowManager::OnAnimationEvent(const std::string& eventName) {
    // Other animation events, and a cue with no shell or no pending release, are ignored.
    if (eventName != kThrowEvent || !currentShell_ || !onThrowEventAction_) return;
    if (auto* animator = Animator()) animator->SetBool("Throw", false);
    // The release is taken out of the member before it runs, so a repeated cue finds nothing and
    // IsReleasePending is already false during Release. The explicit null is needed because a
    // moved-from std::function has no specified content.
    auto release = std::move(onThrowEventAction_);
    onThrowEventAction_ = nullptr;
    release();
}

void PersonageThrowManager::Release(const ThrowParameters& parameters) {
    auto* shell = currentShell_.get();
    if (!shell) return;
    // Detached before the impulse, so the shell no longer follows the hand.
    shell->transform()->SetParent(nullptr, true);
    shell->BeforeThrow();
    // A direction of (0, 1, 1) with a force of 12 gives an impulse of (0, 12, 12). Angle plays no
    // part here.
    if (auto* body = shell->RB()) body->AddForce(parameters.Direction * parameters.Force, engine::ForceMode::Impulse);
    engine::Ref<PersonageThrowManager> self(this);
    // A mine may fire turns later, when another ability is prepared: its damage is still
    // that of the ability it was thrown with.
    const int abilityId = CurrentAbilityID;
    shell->OnThrow(
        [self](Shell* s) {
            if (self) self->OnComplete(s);
        },
        [self, abilityId](Shell* s, const Shell::Hits& hits) {
            if (self) self->DealDamage(s, hits, self->AbilityById(abilityId));
        },
        gameObject());
    if (auto* camera = InGameManager::CameraController())
        camera->SwitchMode(CameraController::CameraType::Grenade, shell->transform(), nullptr);
    if (auto* turns = InGameManager::TurnManager()) turns->OnDoFinalAction();
}

void PersonageThrowManager::OnExplodeSomeone(Shell* shell, const Shell::Hits& hits) {
    // Looks up the ability prepared at the time of the call, unlike the callback in Release, which
    // keeps the id the shell was thrown with.
    DealDamage(shell, hits, AbilityById(CurrentAbilityID));
}

// Each hit loses power x factor x its own share: power 10, Damage 2 and a share of 0.5 change
// health by -10. Hits whose body is gone or has no health are skipped.
void PersonageThrowManager::DealDamage(Shell* shell, const Shell::Hits& hits, InGameAbilityData* ability) {
    if (!ability || !shell) return;
    const float power = ability->SourceData.Power;
    const float factor = shell->IsMainShell ? ability->ComponentData.Damage : ability->ComponentData.AdditionalDamage;
    for (auto& [body, f] : hits) {
        auto* mayExplode = body.get();
        auto* health = mayExplode ? mayExplode->Health() : nullptr;
        // Falls back to a Health component on the same object when the body itself names none.
        if (mayExplode && !health) health = mayExplode->GetComponent<::qel::Health>();
        if (!health) continue;
        health->ChangeHealth(-(power * factor * f), shell->gameObject(), DamageType::Physic, false);
    }
}

void PersonageThrowManager::OnComplete(Shell* /*shell*/) {
    // The action has to end before the turn does, because PersonageActionModes refuses a mode
    // switch while the action runs.
    if (onEndAction_) onEndAction_();
    if (auto* turns = InGameManager::TurnManager()) turns->EndTurn(personage_.get());
}

// Leaves a pending release in place, so that OnEndInterrupt can still carry it out.
void PersonageThrowManager::OnInterrupt() {
    if (auto* sling = InGameManager::SlingshotController()) sling->StopDrag();
    OnInterruptAction.Invoke();
}

// Has three outcomes: a pending throw is dropped if the thrower is dead, resumed if it lives, and
// with no throw pending the aiming pose and the drag are restored.
void PersonageThrowManager::OnEndInterrupt() {
    if (onThrowEventAction_) {
        auto* personage = personage_.get();
        if (!personage || personage->IsDead()) {
            // Nobody is left to throw: the shell goes and the action ends.
            onThrowEventAction_ = nullptr;
            if (auto* shell = currentShell_.get()) PrefabsManager::Destroy(shell->gameObject());
            currentShell_.reset();
            if (onEndAction_) onEndAction_();
            return;
        }
        // The throwing animation starts again; its cue still releases the shell.
        if (auto* animator = Animator()) animator->SetBool("Throw", true);
        if (!CueWillCome()) OnAnimationEvent(kThrowEvent);
        return;
    }
    if (auto* animator = Animator()) {
        // Old triggers are cleared before ThrowPrep is set, so a leftover ThrowAim cannot skip the
        // preparation pose.
        animator->SetBool("Throw", false);
        animator->ResetTrigger("ThrowPrep");
        animator->ResetTrigger("ThrowAim");
        animator->SetBool("Idle", false);
        animator->SetTrigger("ThrowPrep");
    }
    if (auto* sling = InGameManager::SlingshotController()) sling->StartDrag();
    OnEndIterruptAction.Invoke();
}

void PersonageThrowManager::HookInterrupts() {
    // PrepareToThrow may run again without a finish in between; unhooking first keeps the handlers
    // from doubling.
    UnhookInterrupts();
    const engine::HandlerKey key(this, &kInterruptTag);
    if (auto* body = mayExplode_.get()) {
        body->OnExplodeAction.Add(key, [this] { OnInterrupt(); });
        body->OnEndExplodeAction.Add(key, [this] { OnEndInterrupt(); });
    }
    if (auto* ragdoll = hittedRagdoll_.get()) {
        ragdoll->OnEnableRagDoll.Add(key, [this] { OnInterrupt(); });
        ragdoll->OnDisableRagDoll.Add(key, [this] { OnEndInterrupt(); });
    }
    interruptsHooked_ = true;
}

void PersonageThrowManager::UnhookInterrupts() {
    if (!interruptsHooked_) return;
    // Has to be built from the same component and tag as in HookInterrupts, or the handlers would
    // not be found.
    const engine::HandlerKey key(this, &kInterruptTag);
    if (auto* body = mayExplode_.get()) {
        body->OnExplodeAction.Remove(key);
        body->OnEndExplodeAction.Remove(key);
    }
    if (auto* ragdoll = hittedRagdoll_.get()) {
        ragdoll->OnEnableRagDoll.Remove(key);
        ragdoll->OnDisableRagDoll.Remove(key);
    }
    interruptsHooked_ = false;
}

void PersonageThrowManager::AddAimCircleCount(int count) {
    aimCircleThrowCount_ += count;
    UpdateAimCircleView();
}

void PersonageThrowManager::UpdateAimCircleView() {
    if (auto* view = aimCircleAvailableView.get()) view->SetActive(aimCircleThrowCount_ > 0);
}

void PersonageThrowManager::SaveLastShot(std::vector<engine::Vector3> positions, float power,
                                         const engine::Vector3& explosivePoint) {
    lastShot_ = LastShot{std::move(positions), power, explosivePoint};
}

void PersonageThrowManager::CleanupLastShot() {
    // Empty positions and a power of 0 mark the shot as cleared; explosivePoint keeps its last
    // value.
    lastShot_.positions.clear();
    lastShot_.power = 0;
}

void PersonageThrowManager::OnDestroy() {
    // The handlers capture a bare this, so they must be gone before the component is.
    UnhookInterrupts();
    if (auto* holder = animatorHolder_.get())
        if (auto* events = holder->AnimationEventHandler()) events->OnEvent.Remove(engine::HandlerKey(this));
}

}  // namespace qel
