/*
 * Steps a component through its lifecycle callbacks, with flags recording which have run so that
 * repeated activation does not repeat them. Activate wakes first and enables second; setEnabled
 * and the Run methods keep the flags in step. Routines and timed calls go to the scheduler and the
 * timers, tied to this component through handle_, whose pointer the destructor clears.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/ObjectStore.h"
#include "engine/RoutineScheduler.h"
#include "engine/Timers.h"
#include "engine/detail/Guarded.h"

namespace engine {

using detail::Guarded;

Component::~Component() { handle_->ptr = nullptr; }
Transform* Component::transform() const { return go_->transform(); }
const std::string& Component::name() const { return go_->name(); }
bool Component::isActiveAndEnabled() const { return enabled_ && go_ && go_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Comes before the OnEnable or OnDisable that the same change may cause.
    OnEnabledChanged();
    if (on) {
        ObjectStore::MarkStartsDue();
        Activate();
    } else {
        RunDisable();
    }
}

void Component::RunAwake() {
    if (awoken_) return;
    // Set before the call, so an Awake that leads back here, or one that throws, is not run again.
    awoken_ = true;
    ObjectStore::MarkStartsDue();
    Guarded("Awake", [&] { Awake(); });
}
void Component::RunEnable() {
    if (enableCalled_ || !enabled_ || destroyPending()) return;
    enableCalled_ = true;
    Guarded("OnEnable", [&] { OnEnable(); });
}
void Component::RunDisable() {
    if (!enableCalled_) return;
    enableCalled_ = false;
    Guarded("OnDisable", [&] { OnDisable(); });
}
void Component::RunStart() {
    started_ = true;
    Guarded("Start", [&] { Start(); });
}
void Component::Activate() {
    if (ObjectStore::Building()) {
        ObjectStore::DeferActivation(this);
        return;
    }
    if (!go_->activeInHierarchy() || destroyPending()) return;
    RunAwake();
    // Awake may have destroyed this component or deactivated its object, so both are checked again
    // before OnEnable.
    if (!alive() || !go_->activeInHierarchy()) return;
    RunEnable();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    auto h = routine.release();
    if (!h) return RoutineHandle();
    return RoutineHandle(RoutineScheduler::Start(this, h));
}
void Component::StopCoroutine(const RoutineHandle& h) { RoutineScheduler::Stop(h.id(), handle_.get()); }
void Component::StopAllCoroutines() { RoutineScheduler::StopAllOn(handle_.get()); }

void Component::Invoke(std::function<void()> fn, float seconds) {
    // The lambda holds the handle instead of this, so the check still works once the component is
    // gone.
    auto h = handle_;
    Timers::After(seconds, [h, fn = std::move(fn)] {
        if (h->ptr) fn();
    });
}

}  // namespace engine
