/*
 * Plays effects and music through sources on one object kept across scenes, with settings and
 * bookkeeping in a single process-wide state. The first call through Ready builds that object,
 * indexes the clips, loads the settings and hooks the frame and save events. PlaySound adds a
 * source for each accepted effect, later destroyed by a timer or by StopSound, while music reuses
 * one lasting source. FrameStep moves fades, watches for the end of a track and ages pitch ramps.
 * A smooth change of track is spread over delayed calls and many frame steps.
 */
#include "core/sound/SoundManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/data/EntitiesDataManager.h"
#include "core/delay/DelayCallManager.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/platform/Input.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace qel {
namespace {

// Must outlast a fade-out. A track starts its fade at or below its own volume, which also scales
// the fade speed, so the fade takes at most 1 / 0.5 = 2 seconds.
constexpr float kMusicStopDelay = 2.5f;
constexpr float kFadeSpeed = 0.5f;
// Seconds left in a non-looping track when its fade-out starts, again more than the 2 seconds a
// fade needs.
constexpr double kMusicFadeOutLeft = 3.0;
constexpr float kPitchCheckPeriod = 0.5f;
constexpr float kDeveloperVolumeStep = 0.2f;

struct Fade {
    engine::Ref<SoundSource> source;
    float target = 0;
};

struct SoundState {
    bool isInitialized = false;
    bool hasClipTable = false;
    std::map<std::string, engine::AudioClipPtr> sounds;
    engine::Ref<engine::GameObject> soundObject;
    engine::Ref<SoundSource> musicAudioSource;
    // Muted and disabled; PlaySound returns it when it declines a request.
    engine::Ref<SoundSource> emptyAudioSource;
    // Volume asked for the current track, before the music setting is multiplied in. It also
    // scales the fade speed.
    float lastMusicVolume = 0;
    // Only looping and single-mode sounds are tracked here by name.
    std::map<std::string, engine::Ref<SoundSource>> lastPlayed;
    std::map<std::string, float> volumes;
    // Timers that end tracked sounds which do not loop.
    std::map<std::string, DelayCallManager::DelayCallData> lastPlayedDelays;
    std::set<std::string> soundCooldawns;
    std::vector<Fade> smoothVolume;  // in the order targets were first set
    std::map<std::string, SoundPitchRamp> pitches;
    float pitchesCheckDelay = 0;
    SoundSettings soundSettings;
    std::vector<std::string> musics{"VokMenuMusic"};
    std::string currentMusicName;
    // Seconds until the next random track, counted down only while no music plays.
    float currentRandomMusicDelay = 0;
    // Set once a track's end is handled, so StepMusic does not report it again.
    bool isMusicOver = false;
    engine::Event<std::string> onEndMusic;
    std::shared_ptr<const ::qel::SoundData> soundData;
    double lastUpdateTime = 0;
};
SoundState& S() { return engine::Global<SoundState>(); }

SoundState& Ready() {
    SoundManager::Initialization();
    return S();
}

Fade* FindFade(SoundState& s, const engine::Ref<SoundSource>& src) {
    for (auto& f : s.smoothVolume)
        if (f.source.key() == src.key()) return &f;
    return nullptr;
}

// Keeps one entry per source: a new target redirects the running fade, where a second entry would
// pull the volume the other way.
void SetFadeTarget(SoundState& s, const engine::Ref<SoundSource>& src, float target) {
    if (!src) return;
    if (auto* f = FindFade(s, src))
        f->target = target;
    else
        s.smoothVolume.push_back({src, target});
}

void DropFade(SoundState& s, const engine::Ref<SoundSource>& src) {
    std::erase_if(s.smoothVolume, [&](const Fade& f) { return f.source.key() == src.key(); });
}

void DestroySource(const engine::Ref<SoundSource>& src) {
    if (auto* c = src.get()) {
        c->Stop();
        engine::Destroy(c);
    }
}

std::string MusicClipName(const SoundState& s) {
    auto* m = s.musicAudioSource.get();
    return m && m->audio().clip() ? m->audio().clip()->name() : std::string();
}

// Keypad plus and minus change the sound volume by 0.2, or the music volume while left shift is
// held. Plus also asks for another random track, and it wins if both keys go down in one frame.
void StepDeveloperKeys() {
    using engine::Input;
    using engine::KeyCode;
    const bool plus = Input::GetKeyDown(KeyCode::KeypadPlus);
    const bool minus = Input::GetKeyDown(KeyCode::KeypadMinus);
    if (!plus && !minus) return;
    if (plus) SoundManager::PlayRandomMusic();
    const float delta = plus ? kDeveloperVolumeStep : -kDeveloperVolumeStep;
    if (Input::GetKey(KeyCode::LeftShift))
        SoundManager::setMusicVolume(SoundManager::MusicVolume() + delta);
    else
        SoundManager::setSoundVolume(SoundManager::SoundVolume() + delta);
}

void StepFades(SoundState& s, float dt) {
    // Entries whose source is gone must leave first, because the loop below dereferences each one.
    std::erase_if(s.smoothVolume, [](const Fade& f) { return !f.source; });
    bool anyArrived = false;
    // With a 0.02 second frame and a track volume of 1, the step is 0.02 * 1 * 0.5 = 0.01.
    const float step = dt * s.lastMusicVolume * kFadeSpeed;
    for (auto& f : s.smoothVolume) {
        auto& a = f.source->audio();
        const float v = a.volume();
        float next = v > f.target ? v - step : v + step;
        // A step that reaches or crosses the target lands exactly on it, or the volume would swing
        // around it. From 0.005 towards 0, a step of 0.01 would give -0.005 and becomes 0.
        const bool passed = v > f.target ? next <= f.target : next >= f.target;
        if (passed) {
            next = f.target;
            anyArrived = true;
        }
        a.setVolume(next);
    }
    // The exact comparison relies on arrival having written the target value itself.
    if (anyArrived)
        std::erase_if(s.smoothVolume, [](const Fade& f) { return f.source->audio().volume() == f.target; });
}

void StepMusic(SoundState& s, float dt) {
    // With music off or the focus lost, no track end is reported and the wait for the next track
    // stands still.
    if (!s.soundSettings.musicEnabled || !engine::Engine::HasFocus()) return;
    auto* music = s.musicAudioSource.get();
    if (!music) return;
    auto& a = music->audio();
    if (a.clip() && !s.isMusicOver) {
        if (!a.isPlaying()) {
            // Set before the event, so a handler that starts a new track can clear it again
            // through PlayMusic.
            s.isMusicOver = true;
            s.onEndMusic.Invoke(a.clip()->name());
        } else if (!a.loop() && a.clipLength() - a.time() < kMusicFadeOutLeft) {
            // Reached on each frame of the last 3 seconds; repeated calls just set the same
            // target.
            SetFadeTarget(s, s.musicAudioSource, 0);
        }
    }
    // The delay starts at 0, so before any track has played this starts one on the first step that
    // gets here.
    if (!a.isPlaying()) {
        s.currentRandomMusicDelay -= dt;
        if (s.currentRandomMusicDelay <= 0) SoundManager::PlayRandomMusic();
    }
}

void StepPitches(SoundState& s, float dt) {
    s.pitchesCheckDelay -= dt;
    if (s.pitchesCheckDelay > 0) return;
    // Ramps age in half-second checks, so their life is approximate: one with 1 second left goes
    // at the second check, roughly 0.5 to 1 second later, unless PlaySound renews it.
    s.pitchesCheckDelay = kPitchCheckPeriod;
    for (auto it = s.pitches.begin(); it != s.pitches.end();) {
        it->second.remaining -= kPitchCheckPeriod;
        if (it->second.remaining <= 0)
            it = s.pitches.erase(it);
        else
            ++it;
    }
}

}  // namespace

void SoundManager::Initialization() {
    auto& s = S();
    if (s.isInitialized) return;
    // Set before the work below, so a call that comes back through Ready during set-up does not
    // start it over.
    s.isInitialized = true;
    // Otherwise the first FrameStep would take all the time since start-up as one step.
    s.lastUpdateTime = engine::Time::realtimeSinceStartup();
    s.soundData = EntitiesDataManager::GetManagerData<::qel::SoundData>();

    auto* go = engine::GameObject::Create(SoundObjectName);
    go->DontDestroyOnLoad();
    s.soundObject = go;
    s.musicAudioSource = go->AddComponent<SoundSource>();
    auto* empty = go->AddComponent<SoundSource>();
    empty->audio().setVolume(0);
    empty->setEnabled(false);
    s.emptyAudioSource = empty;

    // Names() is in path order and Get keeps the first file of a name.
    for (const auto& name : engine::AudioClips::Names())
        if (!s.sounds.contains(name))
            if (auto clip = engine::AudioClips::Get(name)) s.sounds.emplace(name, std::move(clip));
    s.hasClipTable = true;

    // Needs the music source to exist, since saved settings are applied to it.
    Load();

    ApplicationLoader::SaveEvent().Remove(&SoundManager::Save);
    ApplicationLoader::SaveEvent().Add(&SoundManager::Save);
    FrameUpdateEvent::OnUpdate.Remove(&SoundManager::FrameStep);
    FrameUpdateEvent::OnUpdate.Add(&SoundManager::FrameStep);
}

bool SoundManager::IsInitialized() { return S().isInitialized; }

void SoundManager::Load() {
    auto& s = S();
    s.soundSettings = SaveLoadDataManager::Load<SoundSettings>(SaveKey);
    if (s.soundSettings.IsCreated) {
        if (auto* m = s.musicAudioSource.get()) {
            m->setEnabled(s.soundSettings.musicEnabled);
            m->audio().setVolume(s.soundSettings.musicVolume);
        }
        return;
    }
    // A record without the IsCreated mark gets full volume and all switches on, and is stored at
    // once.
    s.soundSettings.IsCreated = true;
    s.soundSettings.musicEnabled = true;
    s.soundSettings.soundEnabled = true;
    s.soundSettings.vibrationEnabled = true;
    s.soundSettings.musicVolume = 1;
    s.soundSettings.soundVolume = 1;
    Save();
}

void SoundManager::Save() { SaveLoadDataManager::Save(SaveKey, S().soundSettings); }

engine::Ref<SoundSource> SoundManager::PlaySound(const std::string& soundName, bool loop, bool reverse,
                                                 float startPosition, bool singleMod, float volume, float delay,
                                                 float cooldawn, engine::Vector3 position, engine::Vector2 pitch) {
    return PlaySound(soundName, PlayOptions{loop, reverse, startPosition, singleMod, volume, delay, cooldawn,
                                            position, pitch});
}

engine::Ref<SoundSource> SoundManager::PlaySound(const std::string& soundName, const PlayOptions& o) {
    auto& s = Ready();
    if (!s.hasClipTable || soundName.empty()) return s.emptyAudioSource;

    if (o.cooldawn != 0) {
        if (s.soundCooldawns.contains(soundName)) return s.emptyAudioSource;
        // The name is held from the request on, so a call declined by a later check has started
        // the cooldown too.
        s.soundCooldawns.insert(soundName);
        DelayCallManager::DelayCall([soundName] { S().soundCooldawns.erase(soundName); }, o.cooldawn, false);
    }

    // In single mode the tracked sound goes on and the new request is declined.
    if (o.singleMod && s.lastPlayed.contains(soundName)) return s.emptyAudioSource;

    float startPosition = o.startPosition == 0 ? 0.1f : o.startPosition;
    auto clipIt = s.sounds.find(soundName);
    if (clipIt == s.sounds.end() || !s.soundObject) return s.emptyAudioSource;
    const auto& clip = clipIt->second;

    auto* src = s.soundObject->AddComponent<SoundSource>();
    src->setEnabled(s.soundSettings.soundEnabled);
    auto& a = src->audio();
    a.setClip(clip);
    startPosition = std::min(startPosition, 1.0f);

    if (o.reverse) {
        a.setPitch(-1);
        // With pitch -1 the clip runs backwards from this time. The 0.01 keeps the start inside
        // the clip: position 1 in a 2 second clip gives 1.99.
        a.setTime(startPosition * clip->length() - 0.01);
    } else {
        a.setTime(1.0 - startPosition);
    }

    a.setLoop(o.loop);
    engine::Ref<SoundSource> ref(src);
    if (o.loop || o.singleMod) {
        // A second loop of one name would otherwise lose the first source, which then never stops.
        if (s.lastPlayed.contains(soundName)) StopSound(soundName);
        // Recorded after StopSound, which erases the name's entries.
        s.lastPlayed[soundName] = ref;
        s.volumes[soundName] = o.volume;
        if (!o.loop) {
            if (auto it = s.lastPlayedDelays.find(soundName); it != s.lastPlayedDelays.end()) it->second.Cancel();
            // Going through StopSound also frees the name, so single mode accepts it again.
            s.lastPlayedDelays[soundName] = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
                [soundName] { StopSound(soundName); }, static_cast<float>(clip->length()), false));
        }
    } else {
        // An untracked sound has its removal booked here: a 2 second clip delayed by 1 second goes
        // after 2 + 1 + 0.1 = 3.1 seconds.
        engine::Destroy(src, static_cast<float>(clip->length()) + o.delay + 0.1f);
    }

    float volume = o.volume;
    // A volume listed in the sound data replaces the caller's. Listed at 0.5 with the setting at
    // 0.8, the sound plays at 0.4.
    if (s.soundData)
        if (auto it = s.soundData->Volumes.find(soundName); it != s.soundData->Volumes.end()) volume = it->second;
    a.setVolume(volume * s.soundSettings.soundVolume);

    if (o.delay > 0) {
        DelayCallManager::DelayCall(
            [ref] {
                // The source may have been destroyed during the delay, so the reference is asked
                // again.
                if (auto* c = ref.get()) c->Play();
            },
            o.delay, false);
    } else {
        src->Play();
    }

    // x is the pitch step per repeat and y the seconds the ramp lives on without another play.
    // With (0.1, 2) the first play has pitch 1, the next 1.1, then 1.2; after a long enough pause
    // it starts at 1 again.
    if (o.pitch != engine::Vector2(0, 0)) {
        auto it = s.pitches.find(soundName);
        if (it != s.pitches.end())
            it->second = SoundPitchRamp{o.pitch.x, it->second.count + 1, o.pitch.y};
        else
            it = s.pitches.emplace(soundName, SoundPitchRamp{o.pitch.x, 0, o.pitch.y}).first;
        a.setPitch(1 + it->second.step * static_cast<float>(it->second.count));
    }
    return ref;
}

void SoundManager::StopSound(const std::string& soundName, bool /*smooth*/) {
    auto& s = Ready();
    auto it = s.lastPlayed.find(soundName);
    // Sounds that are neither looping nor single-mode are not tracked, so they cannot be stopped
    // by name.
    if (it == s.lastPlayed.end()) return;
    DropFade(s, it->second);
    DestroySource(it->second);
    if (auto d = s.lastPlayedDelays.find(soundName); d != s.lastPlayedDelays.end()) {
        // Left running, the timer would later stop a newer sound of the same name.
        d->second.Cancel();
        s.lastPlayedDelays.erase(d);
    }
    s.lastPlayed.erase(it);
    s.volumes.erase(soundName);
}

void SoundManager::PlayMusic(const std::string& musicName, bool loop, float volume, bool smooth) {
    auto& s = Ready();
    auto clipIt = s.sounds.find(musicName);
    // Checked before anything is stopped, so an unknown name leaves the current track playing.
    if (clipIt == s.sounds.end()) return;
    auto* music = s.musicAudioSource.get();
    if (!music) return;
    if (smooth && music->isPlaying()) {
        // The running track fades out first, then this call is repeated; by then the source has
        // been stopped and the new track can start.
        StopMusic(smooth, [musicName, loop, volume] { PlayMusic(musicName, loop, volume, true); });
        return;
    }
    // The new track rises from 0 to this target: volume 0.5 with the setting at 0.8 gives 0.4.
    if (smooth) SetFadeTarget(s, s.musicAudioSource, volume * s.soundSettings.musicVolume);

    s.currentMusicName = musicName;
    // Lets StepMusic watch for the end of the new track.
    s.isMusicOver = false;
    s.lastMusicVolume = volume;
    auto& a = music->audio();
    a.setClip(clipIt->second);
    a.setPitch(1);
    a.setTime(0);
    a.setLoop(loop);
    a.setVolume(smooth ? 0.0f : volume * s.soundSettings.musicVolume);
    music->Play();
}

void SoundManager::StopMusic(bool smooth, std::function<void()> onStop) {
    auto& s = Ready();
    // Only the fade starts now; the stop and the callback follow after kMusicStopDelay.
    if (smooth) SetFadeTarget(s, s.musicAudioSource, 0);
    DelayCallManager::DelayCall(
        [onStop = std::move(onStop)] {
            auto& st = S();
            // Set before the source stops, so StepMusic does not report this end a second time.
            st.isMusicOver = true;
            if (auto* m = st.musicAudioSource.get()) m->Stop();
            // A leftover fade to 0 would silence a track started without a fade.
            DropFade(st, st.musicAudioSource);
            // Sent before onStop, which may put in another clip, so listeners get the name of the
            // track that ended.
            st.onEndMusic.Invoke(MusicClipName(st));
            if (onStop) onStop();
        },
        kMusicStopDelay, false);
}

void SoundManager::PlayRandomMusic() {
    auto& s = Ready();
    if (s.musics.empty()) return;
    auto* music = s.musicAudioSource.get();
    if (music && music->isPlaying()) {
        // A playing track is only faded out here; StepMusic starts the next one once the delay has
        // run down.
        StopMusic(true);
        return;
    }
    std::vector<std::string> others;
    for (const auto& m : s.musics)
        if (m != s.currentMusicName) others.push_back(m);
    // The current track is left out of the draw, unless the list holds nothing else.
    const std::string name =
        others.empty() ? s.musics.front()
                       : others[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];
    // Set before PlayMusic, so a name without a clip is tried again after the delay and not on
    // every frame.
    s.currentRandomMusicDelay = RANDOM_MUSIC_DELAY;
    PlayMusic(name, false, 1, true);
}

void SoundManager::PauseMusic() {
    if (auto* m = Ready().musicAudioSource.get()) m->audio().Pause();
}

void SoundManager::ResumeMusic() {
    if (auto* m = Ready().musicAudioSource.get()) m->audio().UnPause();
}

engine::AudioClipPtr SoundManager::GetAudioClip(const std::string& clipName) {
    auto& s = Ready();
    auto it = s.sounds.find(clipName);
    // Unknown names give null, so callers must test the result.
    return it == s.sounds.end() ? nullptr : it->second;
}

// Does not go through Ready, so subscribing alone does not trigger the set-up.
engine::Event<std::string>& SoundManager::OnEndMusic() { return S().onEndMusic; }

std::shared_ptr<const ::qel::SoundData> SoundManager::SoundData() { return Ready().soundData; }

bool SoundManager::SoundEnabled() { return Ready().soundSettings.soundEnabled; }
// Applies to sounds started afterwards; existing sources stay as they are.
void SoundManager::setSoundEnabled(bool on) { Ready().soundSettings.soundEnabled = on; }

bool SoundManager::MusicEnabled() { return Ready().soundSettings.musicEnabled; }
void SoundManager::setMusicEnabled(bool on) {
    auto& s = Ready();
    s.soundSettings.musicEnabled = on;
    if (auto* m = s.musicAudioSource.get()) m->setEnabled(on);
}

bool SoundManager::VibrationEnabled() { return Ready().soundSettings.vibrationEnabled; }
void SoundManager::setVibrationEnabled(bool on) { Ready().soundSettings.vibrationEnabled = on; }

float SoundManager::SoundVolume() { return Ready().soundSettings.soundVolume; }
void SoundManager::setSoundVolume(float v) {
    auto& s = Ready();
    s.soundSettings.soundVolume = std::clamp(v, 0.0f, 1.0f);
    // Tracked sounds are rescaled from the requested volume, not the current one, so repeated
    // changes do not add up: 0.5 at a setting of 0.4 gives 0.2.
    for (auto& [name, src] : s.lastPlayed)
        if (auto* c = src.get()) {
            auto vol = s.volumes.find(name);
            c->audio().setVolume(s.soundSettings.soundVolume * (vol == s.volumes.end() ? 1.0f : vol->second));
        }
}

float SoundManager::MusicVolume() { return Ready().soundSettings.musicVolume; }
void SoundManager::setMusicVolume(float v) {
    auto& s = Ready();
    s.soundSettings.musicVolume = std::clamp(v, 0.0f, 1.0f);
    // The track keeps its own share: volume 0.5 at a setting of 0.6 gives 0.3.
    if (auto* m = s.musicAudioSource.get()) m->audio().setVolume(s.soundSettings.musicVolume * s.lastMusicVolume);
}

void SoundManager::FrameStep() {
    auto& s = S();
    const double now = engine::Time::realtimeSinceStartup();
    // Measured in real time since the last step, so fades and waits keep their length at any frame
    // rate.
    const auto dt = static_cast<float>(now - s.lastUpdateTime);
    s.lastUpdateTime = now;
    StepDeveloperKeys();
    StepFades(s, dt);
    StepMusic(s, dt);
    StepPitches(s, dt);
}

engine::Ref<SoundSource> SoundManager::MusicAudioSource() { return Ready().musicAudioSource; }
engine::Ref<SoundSource> SoundManager::EmptyAudioSource() { return Ready().emptyAudioSource; }
engine::Ref<SoundSource> SoundManager::TrackedSource(const std::string& soundName) {
    auto& s = Ready();
    auto it = s.lastPlayed.find(soundName);
    // An untracked name gives an empty reference here, not the muted source that PlaySound
    // returns.
    return it == s.lastPlayed.end() ? engine::Ref<SoundSource>() : it->second;
}
bool SoundManager::IsOnCooldown(const std::string& soundName) { return Ready().soundCooldawns.contains(soundName); }
std::optional<SoundPitchRamp> SoundManager::PitchRamp(const std::string& soundName) {
    auto& s = Ready();
    auto it = s.pitches.find(soundName);
    if (it == s.pitches.end()) return std::nullopt;
    // Returned as a copy, since StepPitches may erase the entry later.
    return it->second;
}
std::optional<float> SoundManager::FadeTarget(const engine::Ref<SoundSource>& source) {
    auto* f = FindFade(Ready(), source);
    // No value means no fade is running, which differs from a fade towards 0.
    if (!f) return std::nullopt;
    return f->target;
}
const std::vector<std::string>& SoundManager::Musics() { return Ready().musics; }
// Keeps the last track's name after it ends; IsMusicOver tells whether that end was handled.
const std::string& SoundManager::CurrentMusicName() { return Ready().currentMusicName; }
bool SoundManager::IsMusicOver() { return Ready().isMusicOver; }
float SoundManager::CurrentRandomMusicDelay() { return Ready().currentRandomMusicDelay; }
const SoundSettings& SoundManager::Settings() { return Ready().soundSettings; }

}  // namespace qel
