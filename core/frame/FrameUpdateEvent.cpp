/*
 * Keeps the handlers in shared state, one event per slot, and lets a single engine component raise
 * them from its frame callbacks. The static HostedEvent objects are thin handles that forward to a
 * slot, and adding through one first makes sure the host exists. Three countdown timers, advanced
 * in Update by the frame's delta time, decide when the tick events fire.
 */
#include "core/frame/FrameUpdateEvent.h"

#include "core/frame/DelegateExtensions.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace qel {
namespace {
// kSlots stays last: it is the slot count and sizes the events array.
enum Slot { kUpdate, kLate, kFixed, kSecond, kHalf, kMinute, kSlots };

struct FrameState {
    engine::Ref<FrameUpdateEvent> instance;
    engine::Event<> events[kSlots];
    float currentTime = 0;
    float currentTimeHalf = 0;
    float currentTimeMinute = 0;
};
FrameState& S() { return engine::Global<FrameState>(); }

// Counts a tick timer down; resets to the full period (the overshoot is dropped).
bool Tick(float& left, float period, float dt) {
    // With 0.2 left and a dt of 0.5 the timer reaches -0.3, so it fires and restarts at the full
    // period. A frame longer than several periods still fires once.
    left -= dt;
    if (left > 0) return false;
    left = period;
    return true;
}
}  // namespace

// Each handle stores just a slot number, so building these statics does not touch the shared
// state.
FrameUpdateEvent::HostedEvent FrameUpdateEvent::OnUpdate{kUpdate};
FrameUpdateEvent::HostedEvent FrameUpdateEvent::OnLateUpdate{kLate};
FrameUpdateEvent::HostedEvent FrameUpdateEvent::OnFixedUpdate{kFixed};
FrameUpdateEvent::HostedEvent FrameUpdateEvent::OnSecondTick{kSecond};
FrameUpdateEvent::HostedEvent FrameUpdateEvent::OnHalfSecondTick{kHalf};
FrameUpdateEvent::HostedEvent FrameUpdateEvent::OnMinuteTick{kMinute};

void FrameUpdateEvent::HostedEvent::Add(engine::HandlerKey key, std::function<void()> fn) {
    CheckInstance();
    S().events[slot_].Add(key, std::move(fn));
}
void FrameUpdateEvent::HostedEvent::Add(void (*fn)()) {
    CheckInstance();
    S().events[slot_].Add(fn);
}
void FrameUpdateEvent::HostedEvent::Remove(engine::HandlerKey key) { S().events[slot_].Remove(key); }
void FrameUpdateEvent::HostedEvent::Remove(void (*fn)()) { S().events[slot_].Remove(fn); }
engine::Event<>& FrameUpdateEvent::HostedEvent::raw() { return S().events[slot_]; }

void FrameUpdateEvent::CheckInstance() {
    if (S().instance) return;
    auto* go = engine::GameObject::Create("FrameUpdateEvent");
    S().instance = go->AddComponent<FrameUpdateEvent>();
    // The other two timers start at 0 and fire on the first Update; this one waits a full minute.
    S().currentTimeMinute = 60;
    go->DontDestroyOnLoad();
}
FrameUpdateEvent* FrameUpdateEvent::instance() { return S().instance.get(); }
float FrameUpdateEvent::currentTime() { return S().currentTime; }
float FrameUpdateEvent::currentTimeHalf() { return S().currentTimeHalf; }
float FrameUpdateEvent::currentTimeMinute() { return S().currentTimeMinute; }

void FrameUpdateEvent::Update() {
    auto& s = S();
    s.events[kUpdate].Invoke();  // one chain: a failure ends this frame step
    float dt = engine::Time::deltaTime();
    if (Tick(s.currentTime, 1.0f, dt)) DelegateExtensions::SafeInvoke(s.events[kSecond]);
    if (Tick(s.currentTimeHalf, 0.5f, dt)) DelegateExtensions::SafeInvoke(s.events[kHalf]);
    if (Tick(s.currentTimeMinute, 60.0f, dt)) DelegateExtensions::SafeInvoke(s.events[kMinute]);
}
void FrameUpdateEvent::LateUpdate() { DelegateExtensions::SafeInvoke(S().events[kLate]); }
void FrameUpdateEvent::FixedUpdate() { DelegateExtensions::SafeInvoke(S().events[kFixed]); }

}  // namespace qel
