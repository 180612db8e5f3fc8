#pragma once
// Runs the routines of every host component: starts them, resumes them in the frame's
// routine phases in start order, stops them. Routines are also kept by host, so stopping
// those of a deactivated subtree costs what that subtree hosts. Engine-internal: game code
// goes through Component::StartCoroutine and the waits in Routine.h.
#include "engine/Routine.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Component;
struct ObjectHandle;

class RoutineScheduler {
public:
    // Runs the routine up to its first wait; 0 when the host is inactive.
    static std::uint64_t Start(Component* host, Routine::Handle h);
    static void Stop(std::uint64_t id, const ObjectHandle* host);
    static void StopAllOn(const ObjectHandle* host);
    static bool Running(std::uint64_t id);
    // Resumes those whose wait of this kind is over; WaitKind::NextFrame covers every
    // per-frame wait (frames, seconds, predicates, other routines).
    static void ResumeDue(WaitKind phase);
    // Drops finished routines (end of frame).
    static void Compact();
    static void Reset();
    static std::size_t Count();
    // For a routine awaiting another: starts the child on the current routine's host.
    static std::uint64_t StartChildOfCurrent(Routine::Handle child);
};

}  // namespace engine
