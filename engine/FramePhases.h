#pragma once
// Named phases of the frame that systems (physics, navigation, animation, tweens, audio,
// drawing) plug into, so the loop itself calls no system by name. Within a phase, lower
// `order` runs first and equal orders run in registration order. Registrations are run
// state: Engine::ResetAll forgets them, and a system registers again when it is next set up.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

enum class FramePhase {
    BeforeFixedStep,      // each fixed step, after components' FixedUpdate
    PhysicsStep,          // each fixed step
    ContactsAndTriggers,  // each fixed step, after the physics step
    AfterFixedStep,       // each fixed step, before routines waiting for a fixed step
    Update,               // after components' Update
    Animation,
    AfterUpdate,          // navigation agents
    LateUpdate,           // after components' LateUpdate
    Render,
    FrameEnd,
};

class FramePhases {
public:
    using Handle = std::uint64_t;
    // A handle that is never 0; Unregister of an unknown handle is harmless.
    static Handle Register(FramePhase phase, int order, std::function<void()> fn);
    static void Unregister(Handle handle);
    static std::size_t Count(FramePhase phase);

    // For the frame loop: runs the phase over a snapshot, so a system may (un)register
    // others while it runs; one unregistered during the run is skipped.
    static void Run(FramePhase phase);
};

}  // namespace engine
