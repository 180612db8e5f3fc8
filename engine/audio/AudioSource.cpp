/*
 * Forwards the calls on a source to the voice it owns on the heap. Moving a source hands over the
 * pointer and leaves the old one empty, so each accessor checks it and falls back to a neutral
 * value.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioVoice.h"

namespace engine {

using namespace audio_detail;

AudioSource::AudioSource() : voice_(std::make_unique<Voice>()) {}

// The voice must be released while it still exists; the pointer frees it only after this body.
AudioSource::~AudioSource() {
    if (voice_) Release(*voice_);
}

AudioSource::AudioSource(AudioSource&&) noexcept = default;

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this != &other) {
        // The replaced voice is released before the assignment frees it. The incoming voice keeps
        // its address.
        if (voice_) Release(*voice_);
        voice_ = std::move(other.voice_);
    }
    return *this;
}

// Returns a reference, so the empty case needs an object that outlives the call.
const AudioClipPtr& AudioSource::clip() const {
    static const AudioClipPtr none;
    return voice_ ? voice_->clip : none;
}
void AudioSource::setClip(AudioClipPtr clip) {
    if (voice_) SetClip(*voice_, std::move(clip));
}
double AudioSource::clipLength() const { return voice_ && voice_->clip ? voice_->clip->length() : 0.0; }

float AudioSource::volume() const { return voice_ ? voice_->volume : 0.0f; }
void AudioSource::setVolume(float v) {
    if (voice_) SetVolume(*voice_, v);
}
float AudioSource::pitch() const { return voice_ ? voice_->pitch : 1.0f; }
void AudioSource::setPitch(float p) {
    if (voice_) SetPitch(*voice_, p);
}
bool AudioSource::loop() const { return voice_ && voice_->loop; }
void AudioSource::setLoop(bool on) {
    if (voice_) SetLoop(*voice_, on);
}

void AudioSource::Play() {
    // Qualified because the member of the same name hides the free function.
    if (voice_) audio_detail::Play(*voice_);
}
void AudioSource::Pause() {
    if (voice_) audio_detail::Pause(*voice_);
}
void AudioSource::UnPause() {
    if (voice_) audio_detail::UnPause(*voice_);
}
void AudioSource::Stop() {
    if (voice_) audio_detail::Stop(*voice_);
}

double AudioSource::time() const {
    if (!voice_) return 0.0;
    Sync(*voice_);
    return voice_->position;
}
void AudioSource::setTime(double seconds) {
    if (voice_) Seek(*voice_, seconds);
}
bool AudioSource::isPlaying() const {
    if (!voice_) return false;
    // Syncing can stop the voice at the clip's end, so the mode is read only afterwards.
    Sync(*voice_);
    return voice_->mode == VoiceMode::Playing;
}

}  // namespace engine
