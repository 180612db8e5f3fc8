#pragma once
// Every sound effect and the background music. Clips are found by name under "Sounds";
// all sources sit on one persistent object, so sounds are not placed in space. Music is
// one track at a time with fades, a one-track playlist and automatic continuation.
// Cooldowns, fades, delays and the music stop run on real time, so they go on during pause.
#include "core/data/ManagerRecords.h"
#include "core/sound/SoundSettings.h"
#include "core/sound/SoundSource.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

struct SoundPitchRamp {
    float step = 0;
    int count = 0;
    float remaining = 0;  // seconds until the ramp is forgotten
};

class SoundManager {
public:
    static constexpr float RANDOM_MUSIC_DELAY = 5.0f;
    static constexpr const char* SaveKey = "SoundSettings";
    static constexpr const char* SoundObjectName = "AudioSource";

    // How PlaySound plays a clip; the defaults are a plain one-shot from the start.
    struct PlayOptions {
        bool loop = false;
        bool reverse = false;
        float startPosition = 1;
        bool singleMod = false;
        float volume = 1;
        float delay = 0;
        float cooldawn = 0;
        engine::Vector3 position{0, 0, 0};  // accepted, not used
        engine::Vector2 pitch{0, 0};        // (step, window) of a pitch ramp
    };

    // Sets up once; every other call sets up on first use as well.
    static void Initialization();
    static bool IsInitialized();

    // The source playing the sound, or the silent source when nothing plays.
    static engine::Ref<SoundSource> PlaySound(const std::string& soundName, const PlayOptions& options);
    static engine::Ref<SoundSource> PlaySound(const std::string& soundName, bool loop = false, bool reverse = false,
                                              float startPosition = 1, bool singleMod = false, float volume = 1,
                                              float delay = 0, float cooldawn = 0,
                                              engine::Vector3 position = {0, 0, 0},
                                              engine::Vector2 pitch = {0, 0});
    // `smooth` has no effect.
    static void StopSound(const std::string& soundName, bool smooth = false);

    static void PlayMusic(const std::string& musicName, bool loop = true, float volume = 1, bool smooth = true);
    // Stops the track after 2.5 s of real time, fading it out first when smooth.
    static void StopMusic(bool smooth = true, std::function<void()> onStop = {});
    static void PlayRandomMusic();
    static void PauseMusic();
    static void ResumeMusic();
    static engine::AudioClipPtr GetAudioClip(const std::string& clipName);

    // Raised with the clip name when a track ends or is stopped.
    static engine::Event<std::string>& OnEndMusic();

    static std::shared_ptr<const ::qel::SoundData> SoundData();
    static bool SoundEnabled();
    static void setSoundEnabled(bool on);
    static bool MusicEnabled();
    static void setMusicEnabled(bool on);
    static bool VibrationEnabled();
    static void setVibrationEnabled(bool on);
    static float SoundVolume();
    static void setSoundVolume(float v);
    static float MusicVolume();
    static void setMusicVolume(float v);

    // Hands the settings to the save store.
    static void Save();

    // Read-only views of the state, for the settings window and tests.
    static engine::Ref<SoundSource> MusicAudioSource();
    static engine::Ref<SoundSource> EmptyAudioSource();
    static engine::Ref<SoundSource> TrackedSource(const std::string& soundName);
    static bool IsOnCooldown(const std::string& soundName);
    static std::optional<SoundPitchRamp> PitchRamp(const std::string& soundName);
    static std::optional<float> FadeTarget(const engine::Ref<SoundSource>& source);
    static const std::vector<std::string>& Musics();
    static const std::string& CurrentMusicName();
    static bool IsMusicOver();
    static float CurrentRandomMusicDelay();
    static const SoundSettings& Settings();

private:
    static void Load();
    static void FrameStep();
};

}  // namespace qel
