/*
 * Samples the frame rate from a per-frame handler and reduces the list to a mean and two low
 * figures. StartWriteFPS empties the list and hooks Step; GetFPS unhooks it but keeps the samples.
 * Smoothing uses unscaled time while the sampling interval uses game time, so a zero time scale
 * does not advance the countdown.
 */
#include "core/quality/FPSDisplay.h"

#include "core/frame/FrameUpdateEvent.h"
#include "engine/Statics.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qel {
namespace {
struct SamplerState {
    float deltaTime = 0;
    float writeDelay = 1;
    std::optional<std::vector<int>> fpsS;
    int lastFps = 0;
};
SamplerState& S() { return engine::Global<SamplerState>(); }
const int kTag = 0;

int CeilToInt(double v) {
    // NaN and minus infinity give 0. Plus infinity and values too large for int are clamped to the
    // maximum, because casting them would be undefined.
    if (!std::isfinite(v)) return v > 0 ? std::numeric_limits<int>::max() : 0;
    v = std::ceil(v);
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}
}  // namespace

void FPSDisplay::StartWriteFPS() {
    auto& s = S();
    s.fpsS = std::vector<int>{};
    s.writeDelay = 0.5f;
    // Removing first keeps a restart from hooking Step twice. The smoothed frame time carries over
    // from the previous measurement.
    FrameUpdateEvent::OnUpdate.Remove(&kTag);
    FrameUpdateEvent::OnUpdate.Add(&kTag, [] { Step(); });
}

void FPSDisplay::Step() {
    auto& s = S();
    // Moves a tenth of the way to the latest frame time, so a single long frame shifts the figure
    // only partly.
    s.deltaTime += (engine::Time::unscaledDeltaTime() - s.deltaTime) * 0.1f;
    float dt = engine::Time::deltaTime();
    s.writeDelay -= dt;
    if (s.writeDelay > 0) {
        // A waiting frame is subtracted twice, so a delay of 1 lasts about half a second. With
        // frames of 0.125 s it runs 0.75, 0.5, 0.25, 0, and the fifth frame takes the sample.
        s.writeDelay -= dt;
        return;
    }
    s.writeDelay = 1;
    s.lastFps = s.deltaTime > 0 ? CeilToInt(1.0 / s.deltaTime) : 0;
    if (s.fpsS) s.fpsS->push_back(s.lastFps);
}

int FPSDisplay::Mean(const std::vector<int>& samples) {
    if (samples.empty()) return 0;
    long long sum = 0;
    for (int v : samples) sum += v;
    // Rounds up: samples 30 and 31 average 30.5 and give 31.
    return CeilToInt(static_cast<float>(sum) / static_cast<float>(samples.size()));
}

FPSDisplay::Figures FPSDisplay::GetFPS() {
    FrameUpdateEvent::OnUpdate.Remove(&kTag);
    auto& s = S();
    if (!s.fpsS) return {};
    auto& list = *s.fpsS;
    std::sort(list.begin(), list.end());
    Figures f;
    f.perc1 = list.size() > 3 ? list[2] : 0;
    f.perc5 = list.size() > 6 ? list[5] : 0;
    f.avg = Mean(list);
    return f;
}

int FPSDisplay::GetCurrentAverageFPS() {
    auto& s = S();
    if (!s.fpsS || s.fpsS->empty()) return -1;
    return Mean(*s.fpsS);
}

int FPSDisplay::LastFPS() { return S().lastFps; }
void FPSDisplay::setLastFPS(int fps) { S().lastFps = fps; }
const std::optional<std::vector<int>>& FPSDisplay::samples() { return S().fpsS; }
void FPSDisplay::SetSamplesForTest(std::vector<int> samples) { S().fpsS = std::move(samples); }

}  // namespace qel
