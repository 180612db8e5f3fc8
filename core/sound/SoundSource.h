#pragma once
// One audio source on the sound object. The component's enabled flag is the source's:
// a disabled source does not start and stops when disabled.
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"

namespace qel {

class SoundSource : public engine::Component {
public:
    engine::AudioSource& audio() { return audio_; }
    const engine::AudioSource& audio() const { return audio_; }

    // Starts only while enabled, as callers of a silent source expect nothing to sound.
    void Play() {
        if (isActiveAndEnabled()) audio_.Play();
    }
    void Stop() { audio_.Stop(); }
    bool isPlaying() const { return audio_.isPlaying(); }

    void OnDisable() override { audio_.Stop(); }

private:
    engine::AudioSource audio_;
};

}  // namespace qel
