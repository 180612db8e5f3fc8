/*
 * Ends a visual effect in two steps: OnHit stops its particles and hides parts at once, then a
 * delayed call releases the object. Carriers pass their view to the static functions, which clear
 * the carrier's reference, detach the object and either run OnHit or destroy it. The ids of
 * pending calls are kept, with -1 for none, so that disabling or destroying the component can
 * cancel them.
 */
#include "combat/views/ParticleOnHitBehaviour.h"

#include "core/delay/DelayCallManager.h"
#include "core/pool/PrefabComponent.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Log.h"
#include "engine/render/Renderers.h"

namespace qel {

namespace {

// Detaches a view that is not parked; answers false (and logs) for one already in the pool.
bool Detach(engine::GameObject* view) {
    auto* prefab = view->GetComponent<PrefabComponent>();
    if (prefab && prefab->InPoolNow) {
        engine::Log::Error("SpellEffect already in pool");
        return false;
    }
    view->transform()->SetParent(nullptr, true);
    return true;
}

}  // namespace

void ParticleOnHitBehaviour::Awake() {
    if (!prefabComponent) return;
    // Parts hidden by OnHit are shown again on the return to the pool, so the next use starts with
    // them visible.
    prefabComponent->OnAddToPoolEvent.Add(engine::HandlerKey(this), [this](PrefabComponent*) {
        for (auto& o : objectsToDisableOnHit)
            if (o) o->SetActive(true);
    });
}

void ParticleOnHitBehaviour::OnDestroy() {
    CancelPending();
    if (prefabComponent) prefabComponent->OnAddToPoolEvent.Remove(engine::HandlerKey(this));
}

void ParticleOnHitBehaviour::OnHit() {
    for (auto& p : particleToStopOnHit)
        if (p) p->Stop(stopBehaviour == ParticleStopBehaviour::StopEmittingAndClear);
    for (auto& o : objectsToDisableOnHit)
        if (o) o->SetActive(false);
    if (destroyTimeAfterHit == 0) return;
    // A second hit replaces the pending release, so the wait starts over and one call remains.
    if (delayedDestroy_ >= 0) DelayCallManager::Cancel(delayedDestroy_);
    engine::Ref<engine::GameObject> self(gameObject());
    delayedDestroy_ = DelayCallManager::DelayCall(
        [this, self] {
            delayedDestroy_ = -1;
            if (self) PrefabsManager::Destroy(self.get(), 0);
        },
        destroyTimeAfterHit, true);
}

void ParticleOnHitBehaviour::OnEnable() {
    if (onActivated.empty()) return;
    engine::Ref<ParticleOnHitBehaviour> self(this);
    delayedActivated_ = DelayCallManager::DelayCall(
        [self] {
            if (!self) return;
            // The call has fired, so its id is forgotten before the callbacks run; one that
            // disables this component then has no stale id to cancel.
            self->delayedActivated_ = -1;
            for (auto& call : self->onActivated)
                if (call) call();
        },
        0.01f, true);
}

void ParticleOnHitBehaviour::OnDisable() {
    for (auto& call : onDeactivated)
        if (call) call();
    CancelPending();
}

void ParticleOnHitBehaviour::CancelPending() {
    if (delayedDestroy_ >= 0) DelayCallManager::Cancel(delayedDestroy_);
    delayedDestroy_ = -1;
    if (delayedActivated_ >= 0) DelayCallManager::Cancel(delayedActivated_);
    delayedActivated_ = -1;
}

void ParticleOnHitBehaviour::ReleaseCarriedView(engine::Ref<engine::GameObject>& view) {
    if (!view) return;
    engine::GameObject* go = view.get();
    // Cleared before the steps below, so the carrier has already let go of the view when they run.
    view = nullptr;
    auto* onHit = go->GetComponent<ParticleOnHitBehaviour>();
    const bool detached = Detach(go);
    if (onHit) onHit->OnHit();
    else if (detached) PrefabsManager::Destroy(go, 0);
}

void ParticleOnHitBehaviour::ReturnCarriedView(engine::Ref<engine::GameObject>& view) {
    if (!view) return;
    engine::GameObject* go = view.get();
    view = nullptr;
    if (Detach(go)) PrefabsManager::Destroy(go, 0);
}

}  // namespace qel
