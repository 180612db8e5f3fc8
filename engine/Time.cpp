/*
 * Keeps the game's frame, fixed-step and real-time clocks in one static state, and serves
 * wall-clock and monotonic time through replaceable sources. BeginFrame measures the real time
 * since the previous frame, caps it, scales it and adds it to the running totals. Between
 * BeginFixedStep and EndFixedStep, time() and deltaTime() answer with fixed-step values instead,
 * so the two calls must be paired.
 */
#include "engine/Time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace engine {
namespace {
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    bool inFixed = false;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1;
    double frameDuration = 1.0 / 60.0;
    bool realClock = false;
    double virtualReal = 0;       // virtual real-time clock
    double lastFrameReal = 0;     // real time at the previous frame start
    // Taken when the state is built, so assigning a new TimeState in Reset also restarts SteadyNow
    // from about zero.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
TimeState& S() {
    static TimeState s;
    return s;
}
struct ClockState {
    std::function<double()> unix, offset, mono;
};
ClockState& C() {
    static ClockState c;
    return c;
}
double SteadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - S().start).count();
}
}  // namespace

float Time::deltaTime() { return S().inFixed ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
// Zero or a negative step falls back to 0.02, since a step of no length would never use up
// accumulated time.
void Time::setFixedDeltaTime(float v) { S().fixedDeltaTime = v > 0 ? v : 0.02f; }
bool Time::inFixedStep() { return S().inFixed; }
double Time::time() { return S().inFixed ? S().fixedTime : S().time; }
double Time::unscaledTime() { return S().unscaledTime; }
double Time::fixedTime() { return S().fixedTime; }
double Time::realtimeSinceStartup() { return S().realClock ? SteadyNow() : S().virtualReal; }
std::int64_t Time::frameCount() { return S().frameCount; }
float Time::timeScale() { return S().timeScale; }
void Time::setTimeScale(float v) { S().timeScale = std::max(0.0f, v); }
void Time::SetFrameDuration(double s) { S().frameDuration = std::max(0.0, s); }
double Time::FrameDuration() { return S().frameDuration; }
void Time::UseRealClock(bool on) {
    S().realClock = on;
    // Read after the switch, from the newly chosen clock; otherwise the next frame would subtract
    // readings of two unrelated clocks.
    S().lastFrameReal = realtimeSinceStartup();
}
bool Time::UsesRealClock() { return S().realClock; }
void Time::AdvanceVirtualClock(double s) {
    if (s > 0) S().virtualReal += s;
}

void Time::BeginFrame() {
    auto& s = S();
    if (!s.realClock) s.virtualReal += s.frameDuration;
    double now = realtimeSinceStartup();
    double raw = now - s.lastFrameReal;
    s.lastFrameReal = now;
    // The first real-clock frame would otherwise count the time spent before it: a 2 s startup is
    // cut to 1/60 s.
    if (s.frameCount == 0 && s.realClock) raw = std::min(raw, 1.0 / 60.0);
    // A 0.5 s hitch counts as 1/3 s. The cap comes before scaling, so at timeScale 2 deltaTime can
    // still reach 2/3 s.
    float unscaled = static_cast<float>(std::clamp(raw, 0.0, static_cast<double>(maximumDeltaTime)));
    s.unscaledDeltaTime = unscaled;
    s.deltaTime = unscaled * s.timeScale;
    s.unscaledTime += unscaled;
    s.time += s.deltaTime;
    s.frameCount += 1;
}
void Time::BeginFixedStep() {
    S().inFixed = true;
    S().fixedTime += S().fixedDeltaTime;
}
void Time::EndFixedStep() { S().inFixed = false; }
void Time::Reset() {
    // The choice of clock is the one setting that survives a reset.
    bool real = S().realClock;
    S() = TimeState{};
    S().realClock = real;
    S().lastFrameReal = real ? SteadyNow() : 0;
}

double Clock::UnixSecondsUtc() {
    if (C().unix) return C().unix();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
double Clock::LocalOffsetSeconds() {
    if (C().offset) return C().offset();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Positive east of UTC and including daylight saving: 7200 for a zone two hours ahead.
    return static_cast<double>(local.tm_gmtoff);
}
double Clock::MonotonicSeconds() {
    if (C().mono) return C().mono();
    return Time::realtimeSinceStartup();
}
void Clock::SetUnixSecondsSource(std::function<double()> f) { C().unix = std::move(f); }
void Clock::SetLocalOffsetSource(std::function<double()> f) { C().offset = std::move(f); }
void Clock::SetMonotonicSource(std::function<double()> f) { C().mono = std::move(f); }
void Clock::Reset() { C() = ClockState{}; }

}  // namespace engine
