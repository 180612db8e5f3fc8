// One frame of the tween engine with many tweens running.
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kTweens = 10000;

void BM_TweenFrameFloats(benchmark::State& state) {
    engine::Engine::ResetAll();
    // Sized once and never grown, because the tweens keep raw pointers to its elements.
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        // Durations run from 1 s to just under 11 s (6 s for i = 5000), which spreads the turning
        // points over many frames. Endless loops keep the load constant.
        engine::Tweens::To([v] { return *v; }, [v](float n) { *v = n; }, 1.0f, 1.0f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        // Advances the clock and the tweens directly instead of running a whole engine frame, so
        // other systems stay out of the timing.
        engine::Time::BeginFrame();
        engine::Tweens::Update();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    // Resets while the values still exist, since the endless tweens point into them.
    engine::Engine::ResetAll();
}
BENCHMARK(BM_TweenFrameFloats);

void BM_TweenFrameTransforms(benchmark::State& state) {
    engine::Engine::ResetAll();
    for (int i = 0; i < kTweens; ++i) {
        auto* t = engine::GameObject::Create("Tweened")->transform();
        engine::DOMove(t, engine::Vector3(static_cast<float>(i), 1, 2), 2).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        engine::Time::BeginFrame();
        engine::Tweens::Update();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    engine::Engine::ResetAll();
}
BENCHMARK(BM_TweenFrameTransforms);

void BM_TweenSequenceFrame(benchmark::State& state) {
    engine::Engine::ResetAll();
    std::vector<float> values(kTweens, 0.0f);
    int fired = 0;
    // Half as many sequences with two tweens each: 5000 x 2 matches the kTweens items reported
    // below.
    for (int i = 0; i < kTweens / 2; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        auto part = [v](float end) {
            return engine::Tweens::To([v] { return *v; }, [v](float n) { *v = n; }, end, 0.5f);
        };
        // Each sequence goes to 1 and back to 0 in one second, so a loop restarts where it ended.
        engine::Tweens::Sequence().Append(part(1)).Append(part(0)).AppendCallback([&fired] { ++fired; }).SetLoops(-1);
    }
    for (auto _ : state) {
        engine::Time::BeginFrame();
        engine::Tweens::Update();
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * kTweens);
    engine::Engine::ResetAll();
}
BENCHMARK(BM_TweenSequenceFrame);

}  // namespace
