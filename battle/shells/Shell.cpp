/*
 * Carries a shell from the hand through flight and contact to a single completion. OnThrow stores
 * the two handlers and starts the flight; Update then runs the delays, the tap and the fall check,
 * while OnCollisionEnter passes contacts to the virtual OnHitSomething, where each kind decides
 * how to end. Sub-shells are thrown through the same OnThrow, with handlers that lead back to
 * their parent, so hits and completions climb the chain. All endings meet in OnComplete, whose
 * flag lets only the first one through.
 */
#include "battle/shells/Shell.h"

#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplode.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/shells/ShellParameters.h"
#include "core/pool/PrefabsManager.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundSource.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "ui/dialogs/GameNotifications.h"

#include <glm/gtx/quaternion.hpp>

namespace qel {

void Shell::PlayPitched(const std::string& sound, float minPitch, float maxPitch, float cooldown) {
    if (sound.empty()) return;
    // Drawn whether or not a device plays it, so sound never shifts the battle's draws.
    const float pitch = engine::Random::Range(minPitch, maxPitch);
    auto source = SoundManager::PlaySound(sound, false, false, 1, false, 1, 0, cooldown);
    if (auto* s = source.get()) s->audio().setPitch(pitch);
}

void Shell::Awake() {
    // RB and Collider both go through the parameters, so a component is found or added before
    // either is used.
    if (!parameters) parameters = GetComponent<ShellParameters>();
    if (!parameters) parameters = gameObject()->AddComponent<ShellParameters>();
    // Held still until BeforeThrow, so gravity does not pull the shell out of the hand.
    if (auto* body = RB()) body->setIsKinematic(true);
    if (auto* c = Collider(); c && !colliderEnableOnStart) c->setEnabled(false);
}

engine::Rigidbody* Shell::RB() const {
    auto* p = parameters.get();
    return p ? p->RB() : nullptr;
}

engine::Collider* Shell::Collider() const {
    auto* p = parameters.get();
    return p ? p->Collider() : nullptr;
}

void Shell::SetIsActivated(bool value) {
    if (!activateSound.empty()) SoundManager::PlaySound(activateSound, false, false, 1, false, 1, 0, 0.1f);
    isActivated_ = value;
}

void Shell::Initialization() {
    transform()->setLocalPosition(handPosition);
    transform()->setLocalRotation(handRotation);
}

void Shell::BeforeThrow() {
    // Must come before the throw's impulse, as a kinematic body does not respond to forces.
    if (auto* body = RB()) body->setIsKinematic(false);
}

void Shell::OnThrow(CompleteHandler onComplete, ExplodeHandler onExplodeSomeone, engine::GameObject* sourceGO) {
    sourceGO_ = sourceGO;
    // TeamId keeps its earlier value when the source has no personage. Sub-shells receive the same
    // source and so take the same team.
    if (sourceGO)
        if (auto* personage = sourceGO->GetComponent<InGamePersonage>()) TeamId = personage->TeamId;
    if (!throwSound.empty()) SoundManager::PlaySound(throwSound, false, false, 1, false, 1, 0, 0.1f);
    // Left out with lookOnDirection, because Update would then write the rotation each frame
    // against the tween.
    if (smoothZeroRotationAfterThrow && !lookOnDirection)
        smoothRotationTween = engine::DORotate(transform(), {0, -360, 0}, 1.0f, engine::RotateMode::Fast).SetLink(this);
    if (HasTapLogic) {
        if (TeamId == 0) GameNotifications::Show("SeparateGrenade", 2);
        CanTap = true;
    }
    isThrowed_ = true;
    onComplete_ = std::move(onComplete);
    onExplodeSomeone_ = std::move(onExplodeSomeone);
    // The handle is kept so that TurnColliderOff can cancel the enabling.
    if (!colliderEnableOnStart) colliderRoutine_ = StartCoroutine(EnableColliderLater());
}

void Shell::TurnColliderOff() {
    StopCoroutine(colliderRoutine_);
    if (auto* c = Collider()) c->setEnabled(false);
}

engine::Routine Shell::EnableColliderLater() {
    co_await engine::WaitForSeconds(delayedColliderTime);
    if (auto* c = Collider()) c->setEnabled(true);
}

void Shell::OnTopOfTrench() { smoothRotationTween.Kill(); }

void Shell::Update() {
    // Counts from the throw, not from the spawn, and runs on below 0; contacts count from 0
    // downward.
    if (isThrowed_) enemyInteractionDelay -= engine::Time::deltaTime();
    if (TeamId == 0 && engine::Input::GetMouseButtonDown(0) && HasTapLogic && CanTap && !isTaped_) OnTap();
    if (lookOnDirection)
        if (auto* body = RB()) {
            const engine::Vector3 v = body->velocity();
            // Compares the squared speed, so the bound is 0.001 units per second. Below it there
            // is no usable direction to face.
            if (glm::dot(v, v) > 1e-6f) transform()->LookAt(transform()->position() + v);
        }
    if (!isCompleted_ && transform()->position().y < MINIMUM_Y_POSITION_DESTROY) {
        engine::Log::Error("FIX floor collisions!");
        OnComplete();
    }
}

void Shell::OnCollisionEnter(const engine::Collision& collision) {
    if (!hitSound.empty() && !isCompleted_) PlayPitched(hitSound, 0.7f, 1.2f, 0.2f);
    EnemyInteractionCheck(collision);
    // Reset first, so a collision without contact points leaves the default upward normal rather
    // than the previous one.
    lastCollision_ = ShellContact{};
    lastCollision_.other = collision.gameObject;
    if (!collision.contacts.empty()) {
        lastCollision_.point = collision.contacts.front().point;
        lastCollision_.normal = collision.contacts.front().normal;
    }
    OnHitSomething(lastCollision_);
}

void Shell::EnemyInteractionCheck(const engine::Collision& collision) {
    auto* other = collision.gameObject;
    if (!other || enemyInteractionDelay > 0) return;
    static const int interactionLayer = engine::LayerMask::NameToLayer("ExplosionInteraction");
    static const int characterLayer = engine::LayerMask::NameToLayer("MainCharacterLayer");
    if (other->layer() != interactionLayer && other->layer() != characterLayer) return;
    auto* body = other->GetComponent<MayExplode>();
    // A limb's collider may sit on a child object, so the owner of the hit rigidbody is tried
    // next.
    if (!body && collision.rigidbody) body = collision.rigidbody->gameObject()->GetComponent<MayExplode>();
    if (!body || body->HitInteractionMultiplier() == 0) return;
    auto* rb = RB();
    switch (interactionWithEnemy) {
    case EnemyInteraction::Stop:
        if (rb) rb->setVelocity({0, 0, 0});
        break;
    case EnemyInteraction::Slow:
        // Applies at each counted contact and so compounds: a speed of 10 falls to 3, then to 0.9.
        if (rb) rb->setVelocity(rb->velocity() * 0.3f);
        break;
    case EnemyInteraction::Stick:
        // Made kinematic before it is parented, so physics cannot pull it off the body it now
        // follows.
        if (rb) rb->setIsKinematic(true);
        if (!collision.contacts.empty()) SetUpAxis(collision.contacts.front().normal);
        transform()->SetParent(other->transform(), true);
        break;
    case EnemyInteraction::None:
        break;
    }
}

void Shell::SetUpAxis(const engine::Vector3& up) {
    const float len = glm::length(up);
    if (len < 1e-6f) return;
    // The shortest turn from the current up axis to the new one, applied on top of the present
    // rotation, so the shell tilts without an added spin.
    const engine::Quaternion turn = glm::rotation(glm::normalize(transform()->up()), up / len);
    transform()->setRotation(glm::normalize(turn * transform()->rotation()));
}

void Shell::OnHitSomething(const ShellContact& /*contact*/) {
    smoothRotationTween.Kill();
    isHitSomething_ = true;
    OnHitSomethingAction.Invoke(this);
    onHitSomethingUAction.Invoke();
}

void Shell::OnTap() {
    // Overrides must call this base method: the flag is what keeps a second press from tapping
    // again.
    isTaped_ = true;
    if (!onTapSound.empty()) SoundManager::PlaySound(onTapSound);
}

void Shell::CallTapLogic() {
    if (HasTapLogic && CanTap && !isTaped_) OnTap();
}

void Shell::OnComplete() {
    if (isCompleted_) return;
    // Set before the handlers run, so a handler that leads back here returns at once.
    isCompleted_ = true;
    // Moved out first: the handler may release the shell.
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done(this);
    OnCompleteAction.Invoke(this);
    // During destruction the object is already going, so no second destroy is requested. Otherwise
    // it stays for 3 seconds after completion.
    if (!customDestroyLogic && !destroying_) PrefabsManager::Destroy(gameObject(), DESTROY_TIME);
}

void Shell::DestroyShell() {
    smoothRotationTween.Kill();
    PrefabsManager::Destroy(gameObject());
}

void Shell::HideView() {
    if (auto* v = view.get()) v->gameObject()->SetActive(false);
}

void Shell::ExplodeAndReport(Explosion* explosion) {
    Hits hits;
    if (explosion) hits = explosion->Explode();
    // Reports even without an explosion, with an empty hit list.
    if (onExplodeSomeone_) onExplodeSomeone_(this, hits);
}

void Shell::OnExplodeSomeone(Shell* shell, const Hits& hits) {
    if (onExplodeSomeone_) onExplodeSomeone_(shell, hits);
}

void Shell::OnCompleteAdditional(Shell* /*shell*/) {
    const int before = leftCompleteCount_;
    --leftCompleteCount_;
    // With four sub-shells the calls see 4, 3, 2 and 1, and the last one completes this shell.
    if (before <= 1) OnComplete();
}

Shell* Shell::LaunchSubShell(Shell* sub, const engine::Vector3& position) {
    shells_.emplace_back(sub);
    // Counted before OnThrow, so a sub-shell that completes early is already in the count.
    ++leftCompleteCount_;
    sub->gameObject()->SetActive(true);
    sub->transform()->SetParent(nullptr, true);
    sub->transform()->setPosition(position);
    // A sub-shell can outlive its parent; the reference then tests empty and the report is
    // dropped.
    engine::Ref<Shell> self(this);
    sub->OnThrow(
        [self](Shell* s) {
            if (self) self->OnCompleteAdditional(s);
        },
        [self](Shell* s, const Hits& hits) {
            if (self) self->OnExplodeSomeone(s, hits);
        },
        SourceGO());
    // BeforeThrow is not called on this path, so the body is freed here.
    if (auto* body = sub->RB()) body->setIsKinematic(false);
    return sub;
}

Shell* Shell::SpawnSubShell(const PrefabRef& prefab, const engine::Vector3& position) {
    auto* instance = PrefabsManager::Instantiate(prefab, nullptr, false);
    auto* sub = instance ? instance->GetComponent<Shell>() : nullptr;
    if (!sub) {
        // An instance without a Shell component would otherwise stay in the scene with no owner.
        if (instance) PrefabsManager::Destroy(instance->gameObject());
        return nullptr;
    }
    return LaunchSubShell(sub, position);
}

void Shell::OnShellDestroyed() { OnComplete(); }

void Shell::OnDestroy() {
    // Set first, because the completion below reads it. The handler still runs, so whoever waits
    // for this shell is told.
    destroying_ = true;
    smoothRotationTween.Kill();
    OnShellDestroyed();
}

}  // namespace qel
