#include "battle/shells/Shell.h"

#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplode.h"
#include "battle/personages/InGamePersonage.h"
#include "core/pool/PrefabsManager.h"
#include "core/sound/SoundManager.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace qel {

void Shell::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (!collider) collider = GetComponent<engine::Collider>();
    if (auto* body = rb.get()) body->setIsKinematic(true);
    if (auto* c = collider.get(); c && !colliderEnableOnStart) c->setEnabled(false);
}

void Shell::Initialization() {
    transform()->setLocalPosition(handPosition);
    transform()->setLocalRotation(handRotation);
}

void Shell::BeforeThrow() {
    if (auto* body = rb.get()) body->setIsKinematic(false);
}

void Shell::OnThrow(CompleteHandler onComplete, ExplodeHandler onExplodeSomeone, engine::GameObject* sourceGO) {
    sourceGO_ = sourceGO;
    if (sourceGO)
        if (auto* personage = sourceGO->GetComponent<InGamePersonage>()) TeamId = personage->TeamId;
    SoundManager::PlaySound(throwSound, false, false, 1, false, 1, 0, 0.1f);
    isThrowed_ = true;
    onComplete_ = std::move(onComplete);
    onExplodeSomeone_ = std::move(onExplodeSomeone);
    if (!colliderEnableOnStart) StartCoroutine(EnableColliderLater());
}

engine::Routine Shell::EnableColliderLater() {
    co_await engine::WaitForSeconds(delayedColliderTime);
    if (auto* c = collider.get()) c->setEnabled(true);
}

void Shell::Update() {
    if (!isCompleted_ && isThrowed_ && transform()->position().y < MINIMUM_Y_POSITION_DESTROY) {
        engine::Log::Error("FIX floor collisions!");
        OnComplete();
    }
}

void Shell::OnCollisionEnter(const engine::Collision& /*collision*/) {
    if (!isThrowed_ || isActivated_ || isCompleted_) return;
    isActivated_ = true;
    OnHitSomethingAction.Invoke(this);
    StartCoroutine(ExplodeAfterTimer());
}

engine::Routine Shell::ExplodeAfterTimer() {
    co_await engine::WaitForSeconds(timer);
    if (isCompleted_) co_return;
    if (auto* body = rb.get()) body->setIsKinematic(true);
    Hits hits;
    if (auto* blast = explosion.get()) hits = blast->Explode();
    if (onExplodeSomeone_) onExplodeSomeone_(this, hits);
    OnComplete();
}

void Shell::OnComplete() {
    if (isCompleted_) return;
    isCompleted_ = true;
    // Moved out first: the handler may release the shell.
    auto done = std::move(onComplete_);
    if (done) done(this);
    OnCompleteAction.Invoke(this);
    if (!customDestroyLogic) PrefabsManager::Destroy(gameObject(), DESTROY_TIME);
}

void Shell::DestroyShell() { PrefabsManager::Destroy(gameObject()); }

void Shell::OnDestroy() {
    // A shell that goes before it finished still completes, so its turn ends.
    if (isThrowed_) OnComplete();
}

}  // namespace qel
