#pragma once
// The frame loop and the run's state. One frame, in order: platform events and pending scene
// loads; fixed steps (components' FixedUpdate, then the phases before fixed step, physics
// step, contacts and triggers, after fixed step, then routines waiting for a fixed step);
// start; components' Update, then the phases update, animation and after update; routines
// and timed calls; components' LateUpdate, then the late-update phase; the render phase,
// routines waiting for the end of the frame, the frame-end phase; destroys.
// Systems plug in through FramePhases; the loop calls none of them by name.
#include "engine/Event.h"

#include <cstddef>

namespace engine {

class Engine {
public:
    static void Frame();
    static void RunFrames(int n);
    // Frames until `seconds` of real (virtual) time have passed.
    static void RunSeconds(double seconds);

    // Destroys every object (no callbacks), forgets scenes, notices, hooks and phase
    // registrations; templates and scene builders stay registered; resets time, random, log
    // and every static service.
    static void ResetAll();

    // Where the platform reads its events, first thing in a frame.
    static Event<>& OnPlatformEvents();

    // Application state, as the platform reports it.
    static void SetApplicationFocus(bool focused);
    static void SetApplicationPause(bool paused);
    static bool HasFocus();
    static void Quit();
    static bool QuitRequested();

    static std::size_t ObjectCount();
    static std::size_t RoutineCount();
};

}  // namespace engine
