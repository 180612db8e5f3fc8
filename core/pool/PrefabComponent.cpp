#include "core/pool/PrefabComponent.h"

#include "core/levels/LevelLoader.h"
#include "core/pool/PrefabsManager.h"
#include "core/registry/EditorIds.h"
#include "engine/tween/Tween.h"

namespace qel {

namespace {
constexpr float kSwitchOffReleaseDelay = 0.1f;
}

void PrefabComponent::SetAddToPoolOnLevelUnload(bool value) {
    addToPoolOnLevelUnload = value;
    auto& unload = LevelLoader::OnBeforeUnloadScene();
    unload.Remove(engine::HandlerKey(this));
    if (!value) return;
    engine::Ref<PrefabComponent> self(this);
    unload.Add(engine::HandlerKey(this), [self] {
        if (auto* p = self.get()) p->AddToPool();
    });
}

void PrefabComponent::Destroy() {
    if (alive() && gameObject()) PrefabsManager::Destroy(gameObject(), 0);
}

void PrefabComponent::AddToPool() {
    if (InPoolNow) return;
    PrefabsManager::Destroy(this, 0, true);
}

void PrefabComponent::OnAddToPool() {
    // A parked instance must not keep moving; its tweens stop where they are.
    engine::Tweens::Kill(transform());
    // Parked already: a switch-off release still pending would park it again later,
    // from under whoever takes it next.
    CancelDelayedAddToPool();
    OnAddToPoolEvent.Invoke(this);
}

void PrefabComponent::SetUniqueId() { UniqueId = MakeEditorUniqueId(); }

// Switched on again before the switch-off release ran: the instance is in use again, so
// it must not be parked (and handed to someone else) under its new user.
void PrefabComponent::OnEnable() { CancelDelayedAddToPool(); }

void PrefabComponent::OnDisable() {
    if (!CanPool || InPoolNow || NotDisableDestroy) return;
    if (destroyPending()) return;  // going anyway; OnDestroy would cancel the call at once
    CancelDelayedAddToPool();
    engine::Ref<PrefabComponent> self(this);
    delayedAddToPool = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [self] {
            auto* p = self.get();
            if (!p) return;
            p->delayedAddToPool = {};  // ran: nothing left to cancel
            p->Destroy();
        },
        kSwitchOffReleaseDelay, true));
}

void PrefabComponent::OnDestroy() {
    CancelDelayedAddToPool();
    LevelLoader::OnBeforeUnloadScene().Remove(engine::HandlerKey(this));
}

void PrefabComponent::CancelDelayedAddToPool() {
    delayedAddToPool.Cancel();
    delayedAddToPool = {};
}

}  // namespace qel
