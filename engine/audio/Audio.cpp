/*
 * Plays clips through OpenAL and keeps a playhead in seconds for each voice, read from the device
 * source when the voice has one and counted from real time when it has none. Operations that
 * depend on the playhead call Sync first, so time already passed is counted under the old
 * settings. Voices enter the active list in Play and leave it in Stop, in Update once they have
 * ended, or in Close. The device, context, sources and uploaded buffers are shared in one
 * AudioState. Init must come before sound can reach a device; without one, the same calls work on
 * timing alone.
 */
#include "engine/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/FramePhases.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/audio/AudioVoice.h"

namespace engine {
namespace audio_detail {
namespace {

// Sums of frame times drift; a playhead this close to the end has reached it.
constexpr double kEndSlack = 1e-6;

// Two buffers, each made on first need: OpenAL takes no negative pitch, so playing backwards needs
// the samples stored in reverse.
struct ClipBuffers {
    AudioClipPtr clip;  // keeps the clip (and so its address) alive while the buffers exist
    ALuint forward = 0;
    ALuint reversed = 0;
};

struct AudioState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Plain pointers, not owned: a voice must leave this list before it is destroyed. Each voice's
    // slot is its index here.
    std::vector<Voice*> active;
    std::uint64_t framePhase = 0;
    // Every source made, in use or free, so Close can delete them all; freeSources holds the idle
    // ones among them.
    std::vector<ALuint> allSources;
    std::vector<ALuint> freeSources;
    std::unordered_map<const AudioClip*, ClipBuffers> buffers;
    bool reportedNoSource = false;

    AudioState() = default;
    AudioState(const AudioState&) = delete;
    AudioState& operator=(const AudioState&) = delete;
    ~AudioState() { Close(); }

    // Voices are reset but not destroyed, so they can be played again after another Init. The
    // order matters: OpenAL refuses to delete a buffer still attached to a source, so sources are
    // stopped, emptied and deleted before the buffers, and all of that needs the context still
    // current.
    void Close() {
        for (Voice* v : active) {
            if (v->device) {
                alSourceStop(v->device);
                alSourcei(v->device, AL_BUFFER, 0);
            }
            v->device = 0;
            v->mode = VoiceMode::Stopped;
            v->position = 0;
            v->seekPending = false;
            v->slot = Voice::kNoSlot;
        }
        active.clear();
        if (context) {
            if (!allSources.empty()) alDeleteSources(static_cast<ALsizei>(allSources.size()), allSources.data());
            for (auto& [_, b] : buffers) {
                if (b.forward) alDeleteBuffers(1, &b.forward);
                if (b.reversed) alDeleteBuffers(1, &b.reversed);
            }
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
        allSources.clear();
        freeSources.clear();
        buffers.clear();
        context = nullptr;
        device = nullptr;
        reportedNoSource = false;
    }
};

AudioState& S() { return Global<AudioState>(); }
double Now() { return Time::realtimeSinceStartup(); }
bool HasDevice() { return S().context != nullptr; }
bool Reversed(const Voice& v) { return v.pitch < 0; }
double Length(const Voice& v) { return v.clip ? v.clip->length() : 0.0; }
// Backward play starts at the end of the clip; from 0 it would be over at once.
double StartPoint(const Voice& v) { return Reversed(v) ? Length(v) : 0.0; }

void Register(Voice& v) {
    // Playing a listed voice again must not add it twice, or its slot would match only one of the
    // entries.
    if (v.slot != Voice::kNoSlot) return;
    auto& a = S().active;
    v.slot = a.size();
    a.push_back(&v);
}

// Removes in constant time by moving the last voice into the gap: removing slot 1 of three puts
// the voice from slot 2 there. The order of the list is not kept. The slot is cleared last,
// because when the voice is itself the last one, the move writes its slot again.
void Unregister(Voice& v) {
    auto& a = S().active;
    if (v.slot < a.size() && a[v.slot] == &v) {
        a[v.slot] = a.back();
        a[v.slot]->slot = v.slot;
        a.pop_back();
    }
    v.slot = Voice::kNoSlot;
}

// Gives the clip's buffer for one direction, uploading it on first use. Returns 0 when that fails;
// the id then stays 0, so the next start tries again.
ALuint Buffer(const AudioClipPtr& clip, bool reversed) {
    auto& entry = S().buffers[clip.get()];
    if (!entry.clip) entry.clip = clip;
    ALuint& id = reversed ? entry.reversed : entry.forward;
    if (id) return id;
    const auto samples = clip->samples();
    // OpenAL takes the size as a signed int, so a larger clip cannot be passed and plays on timing
    // only.
    if (samples.size_bytes() > static_cast<std::size_t>(INT_MAX)) return 0;
    std::vector<std::int16_t> backwards;
    const std::int16_t* data = samples.data();
    if (reversed) {
        const auto ch = static_cast<std::size_t>(clip->channels());
        const auto frames = static_cast<std::size_t>(clip->frameCount());
        backwards.resize(samples.size());
        // Whole frames change places while the channels inside a frame keep their order: L0 R0 L1
        // R1 becomes L1 R1 L0 R0. Reversing single samples would swap left and right.
        for (std::size_t f = 0; f < frames; ++f)
            std::copy_n(samples.data() + (frames - 1 - f) * ch, ch, backwards.data() + f * ch);
        data = backwards.data();
    }
    // Clears any earlier error, so the check below reports on this call alone.
    alGetError();
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return id = 0;
    // OpenAL copies the data, so the reversed samples may go out of scope afterwards.
    alBufferData(id, clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data,
                 static_cast<ALsizei>(samples.size_bytes()), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("[Audio] => Cannot upload clip {}", clip->name());
        alDeleteBuffers(1, &id);
        id = 0;
    }
    return id;
}

// Reuses an idle source before making one. The settings below are made once, since they stay with
// a source; those that differ per voice are set in StartOnDevice.
ALuint AcquireSource() {
    auto& s = S();
    if (!s.freeSources.empty()) {
        ALuint id = s.freeSources.back();
        s.freeSources.pop_back();
        return id;
    }
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR || id == 0) {
        // Out of device voices: the source goes on silently with the same timing.
        if (!s.reportedNoSource) Log::Warning("[Audio] => Out of device sources, playing the rest silently");
        s.reportedNoSource = true;
        return 0;
    }
    // Sounds are not placed in space.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0, 0, 0);
    alSourcef(id, AL_ROLLOFF_FACTOR, 0);
    s.allSources.push_back(id);
    return id;
}

// Hands the source back for reuse and leaves the playhead alone, so the voice can go on by timing.
// Sync first if the position is still needed, as it cannot be read from the source afterwards.
void DetachDevice(Voice& v) {
    if (!v.device) return;
    alSourceStop(v.device);
    alSourcei(v.device, AL_BUFFER, 0);
    S().freeSources.push_back(v.device);
    v.device = 0;
}

// Device sample offset for the voice's playhead (the reversed buffer runs from the end).
ALint DeviceOffset(const Voice& v) {
    const auto frames = v.clip->frameCount();
    auto at = static_cast<std::int64_t>(std::llround(v.position * v.clip->sampleRate()));
    // With 44100 frames at 44100 Hz, 0.25 s is frame 11025 forwards and 33075 in the reversed
    // buffer. The clamp below turns a playhead at the very end, frame 44100, into the last valid
    // offset, 44099.
    if (Reversed(v)) at = frames - at;
    return static_cast<ALint>(std::clamp<std::int64_t>(at, 0, std::max<std::int64_t>(frames - 1, 0)));
}

// Puts the voice on a device source from its playhead and starts it; stays timed
// without one when the device has no source or buffer for it.
void StartOnDevice(Voice& v) {
    if (!HasDevice()) return;
    const ALuint buffer = Buffer(v.clip, Reversed(v));
    if (!buffer) {
        DetachDevice(v);
        return;
    }
    if (!v.device) v.device = AcquireSource();
    if (!v.device) return;
    // A source that is playing or paused refuses a new buffer, so it is rewound first. The offset
    // is set after the buffer because it counts samples within it.
    alSourceRewind(v.device);
    alSourcei(v.device, AL_BUFFER, static_cast<ALint>(buffer));
    v.deviceReversed = Reversed(v);
    alSourcef(v.device, AL_GAIN, v.volume);
    alSourcef(v.device, AL_PITCH, std::fabs(v.pitch));
    alSourcei(v.device, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    alSourcei(v.device, AL_SAMPLE_OFFSET, DeviceOffset(v));
    alSourcePlay(v.device);
}

// Leaves the voice in the active list, because Update calls this through Sync while walking that
// list and does the removal itself.
void Finish(Voice& v) {
    DetachDevice(v);
    v.mode = VoiceMode::Stopped;
    v.position = 0;
    v.seekPending = false;
}

void AdvanceTimed(Voice& v, double now) {
    const double dt = std::max(0.0, now - v.lastReal);
    // Moved on even when the voice is paused or stopped, so that idle time is not added to the
    // playhead later.
    v.lastReal = now;
    if (v.mode != VoiceMode::Playing) return;
    const double len = Length(v);
    if (len <= 0) return Finish(v);
    const double step = dt * std::fabs(static_cast<double>(v.pitch));
    v.position += Reversed(v) ? -step : step;
    if (v.loop) {
        // Handles steps longer than the clip. With a length of 2 s, 5 becomes 1; going backwards,
        // -0.5 stays -0.5 in fmod and the next line makes it 1.5.
        v.position = std::fmod(v.position, len);
        if (v.position < 0) v.position += len;
    } else if (Reversed(v) ? v.position <= kEndSlack : v.position >= len - kEndSlack) {
        Finish(v);
    }
}

void ReadDevice(Voice& v) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.device, AL_SOURCE_STATE, &state);
    // A source that stops while the voice should be playing has reached its end.
    if (v.mode == VoiceMode::Playing && state == AL_STOPPED) return Finish(v);
    ALint offset = 0;
    alGetSourcei(v.device, AL_SAMPLE_OFFSET, &offset);
    const double frames = static_cast<double>(v.clip->frameCount());
    // The inverse of DeviceOffset: offset 33075 of 44100 reversed frames is frame 11025, or 0.25
    // s. The direction is that of the attached buffer.
    const double at = v.deviceReversed ? frames - offset : offset;
    v.position = std::clamp(at / v.clip->sampleRate(), 0.0, Length(v));
}

}  // namespace

// Brings the playhead up to now. It may find that the voice has ended and stop it, so callers must
// check the mode after this call, not before. The time is stored on the device path too, so a
// voice that loses its source counts on from here.
void Sync(Voice& v) {
    const double now = Now();
    if (v.device && v.mode != VoiceMode::Stopped) {
        v.lastReal = now;
        ReadDevice(v);
    } else {
        AdvanceTimed(v, now);
    }
}

void Play(Voice& v) {
    if (!v.clip || v.clip->frameCount() == 0) return;
    Sync(v);
    double start = StartPoint(v);
    // A paused voice resumes and a stopped one honours an earlier Seek; a voice already playing
    // starts over.
    if (v.mode == VoiceMode::Paused || (v.mode == VoiceMode::Stopped && v.seekPending)) start = v.position;
    v.position = start;
    v.seekPending = false;
    v.mode = VoiceMode::Playing;
    v.lastReal = Now();
    Register(v);
    StartOnDevice(v);
}

void Pause(Voice& v) {
    Sync(v);
    if (v.mode != VoiceMode::Playing) return;
    v.mode = VoiceMode::Paused;
    if (v.device) alSourcePause(v.device);
}

void UnPause(Voice& v) {
    if (v.mode != VoiceMode::Paused) return;
    v.mode = VoiceMode::Playing;
    // No Sync is needed as a paused playhead stands still, but the clock restarts here so that the
    // pause is not counted. A voice without a source tries for one again below.
    v.lastReal = Now();
    if (v.device)
        alSourcePlay(v.device);
    else
        StartOnDevice(v);
}

void Stop(Voice& v) {
    Finish(v);
    Unregister(v);
}

// The target is clamped to the clip, so 3 s in a 2 s clip means its end. On a stopped voice the
// position waits for the next Play, which would otherwise start from the clip's usual start.
void Seek(Voice& v, double seconds) {
    if (!v.clip || !std::isfinite(seconds)) return;
    Sync(v);
    v.position = std::clamp(seconds, 0.0, Length(v));
    v.lastReal = Now();
    if (v.mode == VoiceMode::Stopped) {
        v.seekPending = true;
    } else if (v.device) {
        alSourcei(v.device, AL_SAMPLE_OFFSET, DeviceOffset(v));
    }
}

void SetClip(Voice& v, AudioClipPtr clip) {
    // Stopped first, since the attached buffer and the playhead belong to the old clip.
    Stop(v);
    v.clip = std::move(clip);
}

void SetVolume(Voice& v, float volume) {
    if (!std::isfinite(volume)) return;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    if (v.device) alSourcef(v.device, AL_GAIN, v.volume);
}

void SetPitch(Voice& v, float pitch) {
    if (!std::isfinite(pitch)) return;
    Sync(v);  // time so far ran at the old rate
    const bool flips = (pitch < 0) != (v.pitch < 0);
    v.pitch = pitch;
    if (!v.device) return;
    if (!flips) {
        alSourcef(v.device, AL_PITCH, std::fabs(pitch));
    } else if (v.mode == VoiceMode::Playing) {
        StartOnDevice(v);  // the other direction needs the other buffer
    } else {
        DetachDevice(v);  // paused: picked up again on UnPause
    }
}

void SetLoop(Voice& v, bool loop) {
    // Time so far must run under the old setting. A silent 2 s loop last updated 2.5 s ago wraps
    // to 0.5; with looping switched off first it would count as finished.
    Sync(v);
    v.loop = loop;
    if (v.device) alSourcei(v.device, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// Must be called before a voice is destroyed, because the active list holds its address.
void Release(Voice& v) { Stop(v); }

}  // namespace audio_detail

using namespace audio_detail;

void Audio::Init(bool allowDevice) {
    // Makes a repeated Init start clean, with Update registered once.
    Shutdown();
    auto& s = S();
    // Sources follow their playheads at the end of every frame, on the null backend too.
    s.framePhase = FramePhases::Register(FramePhase::FrameEnd, 0, &Audio::Update);
    if (!allowDevice) return;
    s.device = alcOpenDevice(nullptr);
    if (s.device) s.context = alcCreateContext(s.device, nullptr);
    if (s.context && alcMakeContextCurrent(s.context)) {
        const ALCchar* name = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
        Log::Info("[Audio] => Opened sound device {}", name ? name : "");
        return;
    }
    Log::Warning("[Audio] => No sound device opened, playing silently");
    // Also frees a device whose context could not be made or made current. Update stays registered
    // and moves the silent voices.
    s.Close();
}

void Audio::Shutdown() {
    FramePhases::Unregister(S().framePhase);
    S().framePhase = 0;
    S().Close();
}

// Also drops voices that ended in an earlier Sync, since those stay listed until this runs.
void Audio::Update() {
    auto& a = S().active;
    for (std::size_t i = 0; i < a.size();) {
        Voice& v = *a[i];
        Sync(v);
        if (v.mode == VoiceMode::Stopped)
            Unregister(v);  // the last voice moves into slot i
        else
            ++i;
    }
}

bool Audio::IsNull() { return !HasDevice(); }

// Counts paused voices too, and ended ones until the next Update removes them.
int Audio::ActiveSourceCount() { return static_cast<int>(S().active.size()); }

}  // namespace engine
