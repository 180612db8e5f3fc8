#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"

namespace {

// A frame in which 1,000 sounds are asked to play on the null backend, then the
// frame's audio update (which also reaps the previous frame's finished voices).
void BM_AudioThousandPlaysInOneFrame(benchmark::State& state) {
    engine::ResetStatics();
    engine::Time::Reset();
    engine::Audio::Init(false);
    auto clip = engine::AudioClip::Create("Bench", 1, 22050, std::vector<std::int16_t>(2205, 0));
    std::vector<engine::AudioSource> sources(1000);
    for (auto& s : sources) s.setClip(clip);
    for (auto _ : state) {
        engine::Time::BeginFrame();
        for (auto& s : sources) {
            s.setVolume(0.8f);
            s.Play();
        }
        engine::Audio::Update();
        benchmark::DoNotOptimize(engine::Audio::ActiveSourceCount());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sources.size()));
    sources.clear();
    engine::Audio::Shutdown();
}
BENCHMARK(BM_AudioThousandPlaysInOneFrame);

}  // namespace
