/*
 * Advances the game frame by frame and keeps the run's focus, quit flag, platform events and
 * fixed-step remainder in one static state. Component callbacks are called through Guarded, one
 * component at a time, and the update passes skip components whose Start has not run. Destroys are
 * processed at the end of a frame, after the phases and routines that may still refer to those
 * objects.
 */
#include "engine/Engine.h"

#include "engine/FramePhases.h"
#include "engine/Log.h"
#include "engine/ObjectStore.h"
#include "engine/Random.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/Timers.h"
#include "engine/detail/Guarded.h"

#include <cmath>

namespace engine {
namespace {

using detail::Guarded;

// More fixed steps than this in one frame and the backlog is dropped: a long frame under a
// large time scale must not leave a debt that grows without bound.
constexpr int kMaxFixedSteps = 64;

struct EngineState {
    double fixedAccumulator = 0;
    bool focused = true;
    bool quit = false;
    Event<> platformEvents;
};

EngineState& E() {
    static EngineState e;
    return e;
}

void FixedSteps() {
    auto& e = E();
    e.fixedAccumulator += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    // The small slack lets a step run when summed deltas fall short by a rounding error. With a
    // step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the next frame.
    for (int n = 0; e.fixedAccumulator >= step - 1e-9; ++n) {
        if (n == kMaxFixedSteps) {
            // Drops the whole steps still owed but keeps the fraction, so the step rhythm is not
            // shifted.
            e.fixedAccumulator = std::fmod(e.fixedAccumulator, step);
            break;
        }
        e.fixedAccumulator -= step;
        Time::BeginFixedStep();
        ObjectStore::ForEachLive(
            [](Component* c) {
                // Frame runs the starts after the fixed steps, so a component still waiting for
                // Start is passed over here.
                if (c->started()) Guarded("FixedUpdate", [&] { c->FixedUpdate(); });
            },
            kCallsFixedUpdate);
        FramePhases::Run(FramePhase::BeforeFixedStep);
        FramePhases::Run(FramePhase::PhysicsStep);
        FramePhases::Run(FramePhase::ContactsAndTriggers);
        FramePhases::Run(FramePhase::AfterFixedStep);
        RoutineScheduler::ResumeDue(WaitKind::FixedStep);
        Time::EndFixedStep();
    }
}

template <class F>
void ForAllLive(F&& f) {
    // Passes no callback mask, so the walk is not narrowed to components with a per-frame
    // callback.
    ObjectStore::ForEachLive([&](Component* c) { Guarded("Application event", [&] { f(c); }); });
}

}  // namespace

void Engine::Frame() {
    Time::BeginFrame();

    Guarded("Platform events", [] { E().platformEvents.Invoke(); });
    detail::RunSceneOps();

    FixedSteps();

    // Must precede the Update pass, which would otherwise skip new components for a frame.
    ObjectStore::RunStarts();

    ObjectStore::ForEachLive(
        [](Component* c) {
            if (c->started()) Guarded("Update", [&] { c->Update(); });
        },
        kCallsUpdate);
    FramePhases::Run(FramePhase::Update);
    FramePhases::Run(FramePhase::Animation);
    FramePhases::Run(FramePhase::AfterUpdate);

    RoutineScheduler::ResumeDue(WaitKind::NextFrame);
    Timers::RunDue();

    ObjectStore::ForEachLive(
        [](Component* c) {
            if (c->started()) Guarded("LateUpdate", [&] { c->LateUpdate(); });
        },
        kCallsLateUpdate);
    FramePhases::Run(FramePhase::LateUpdate);

    FramePhases::Run(FramePhase::Render);
    RoutineScheduler::ResumeDue(WaitKind::EndOfFrame);
    FramePhases::Run(FramePhase::FrameEnd);

    ObjectStore::ProcessDestroys();
    RoutineScheduler::Compact();
}

void Engine::RunFrames(int n) {
    // Quit is looked at between frames, so a frame that requests it still runs to its end.
    for (int i = 0; i < n && !E().quit; ++i) Frame();
}

void Engine::RunSeconds(double seconds) {
    // The slack avoids an extra frame from rounding: if ten frames of 0.1 add up to
    // 0.9999999999999999, a wait of one second ends there.
    const double end = Time::realtimeSinceStartup() + seconds - 1e-9;
    while (Time::realtimeSinceStartup() < end && !E().quit) Frame();
}

void Engine::ResetAll() {
    RoutineScheduler::Reset();
    Timers::Reset();
    ObjectStore::Reset();
    detail::ResetScenes();
    // Also drops the platform event subscriptions, since they are part of this state.
    E() = EngineState{};
    Time::Reset();
    Clock::Reset();
    Random::Reset();
    Log::Reset();
    // Phase registrations live in a Global, so this forgets them too.
    ResetStatics();
}

Event<>& Engine::OnPlatformEvents() { return E().platformEvents; }

void Engine::SetApplicationFocus(bool focused) {
    E().focused = focused;
    ForAllLive([&](Component* c) { c->OnApplicationFocus(focused); });
}
void Engine::SetApplicationPause(bool paused) {
    ForAllLive([&](Component* c) { c->OnApplicationPause(paused); });
}
bool Engine::HasFocus() { return E().focused; }
void Engine::Quit() {
    if (E().quit) return;
    ForAllLive([](Component* c) { c->OnApplicationQuit(); });
    // Set after the callbacks, so QuitRequested still answers false while they run.
    E().quit = true;
}
bool Engine::QuitRequested() { return E().quit; }
std::size_t Engine::ObjectCount() { return ObjectStore::Count(); }
std::size_t Engine::RoutineCount() { return RoutineScheduler::Count(); }

}  // namespace engine
