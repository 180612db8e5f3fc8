#pragma once
// Game time, real time and the clocks behind them. Headless runs use a virtual clock:
// every frame advances a fixed slice of real time unless a test says otherwise.
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    // Scaled frame time: unscaled frame time (capped at maximumDeltaTime) x timeScale.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();  // 0.02 s of game time
    static void setFixedDeltaTime(float v);
    // Inside fixed steps deltaTime() answers the fixed step, as the original engine did.
    static bool inFixedStep();
    static double time();            // game time since start
    static double unscaledTime();    // real time since start, as seen by frames
    static double fixedTime();
    static double realtimeSinceStartup();  // read from the real-time clock, also between frames
    static std::int64_t frameCount();
    static float timeScale();
    static void setTimeScale(float v);
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // Virtual clock: the real time each headless frame advances (1/60 s by default).
    static void SetFrameDuration(double seconds);
    static double FrameDuration();
    // Use the process's monotonic clock instead (desktop runs).
    static void UseRealClock(bool on);
    static bool UsesRealClock();
    // Lets a test move real time without a frame (e.g. to expire real-time waits).
    static void AdvanceVirtualClock(double seconds);

    // Called by the frame loop.
    static void BeginFrame();
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

// Wall clock and monotonic clock, both injectable for tests.
class Clock {
public:
    // Unix seconds (UTC).
    static double UnixSecondsUtc();
    // Seconds between the local time zone's clock and UTC (local = utc + offset).
    static double LocalOffsetSeconds();
    // Seconds on a monotonic clock; never goes back.
    static double MonotonicSeconds();

    static void SetUnixSecondsSource(std::function<double()> f);
    static void SetLocalOffsetSource(std::function<double()> f);
    static void SetMonotonicSource(std::function<double()> f);
    static void Reset();
};

}  // namespace engine
