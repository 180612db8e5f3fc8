#pragma once
// Inside the audio layer: the state behind an AudioSource and the calls that drive it.
#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine::audio_detail {

enum class VoiceMode { Stopped, Playing, Paused };

struct Voice {
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    VoiceMode mode = VoiceMode::Stopped;
    double position = 0;      // seconds into the clip
    bool seekPending = false;  // a time set while stopped, where the next Play starts
    double lastReal = 0;       // real time the position was last brought up to
    std::size_t slot = kNoSlot;  // place among the active voices
    std::uint32_t device = 0;    // OpenAL source, 0 while timed without one
    bool deviceReversed = false; // the OpenAL source holds the reversed buffer
};

// Brings the voice up to the current real time (may stop it at the clip's end).
void Sync(Voice& v);
void Play(Voice& v);
void Pause(Voice& v);
void UnPause(Voice& v);
void Stop(Voice& v);
void Seek(Voice& v, double seconds);
void SetClip(Voice& v, AudioClipPtr clip);
void SetVolume(Voice& v, float volume);
void SetPitch(Voice& v, float pitch);
void SetLoop(Voice& v, bool loop);
// Called when the owning source goes away.
void Release(Voice& v);

}  // namespace engine::audio_detail
