#pragma once
// A playing voice that game code owns as a plain object. Moving it keeps it playing;
// destroying it silences it.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace audio_detail {
struct Voice;
}

class AudioSource {
public:
    AudioSource();
    ~AudioSource();
    AudioSource(AudioSource&&) noexcept;
    AudioSource& operator=(AudioSource&&) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Changing the clip stops the source.
    const AudioClipPtr& clip() const;
    void setClip(AudioClipPtr clip);
    double clipLength() const;  // 0 without a clip

    float volume() const;
    void setVolume(float v);  // clamped to 0..1
    // Playback rate; a negative rate plays the clip backwards. Non-finite values are ignored.
    float pitch() const;
    void setPitch(float p);
    bool loop() const;
    void setLoop(bool on);

    // Starts from the time set since the source stopped, else from the clip's start
    // (its end when the pitch is negative). A paused source resumes; a playing one restarts.
    void Play();
    void Pause();
    void UnPause();
    // Stops and rewinds.
    void Stop();

    // Playhead in seconds into the clip (0 once stopped, until set again).
    double time() const;
    // Seek, clamped to the clip; while stopped, the next Play starts there.
    void setTime(double seconds);
    // False when stopped or paused.
    bool isPlaying() const;

private:
    std::unique_ptr<audio_detail::Voice> voice_;
};

}  // namespace engine
