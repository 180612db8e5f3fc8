/*
 * Runs the sound manager against generated clips and simulated frames, checking playback, volume,
 * pitch, cooldowns and the music playlist. Tests start a sound, advance frames or seconds, and
 * then look at the source handle or at the components on the sound object. A handle turns false
 * once its source is destroyed, so it is tested before use where that may have happened. Music
 * goes through one shared source whose fades and restarts are followed over time. The clip lengths
 * written in SetUp are part of the timing that the tests expect.
 */
#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/sound/PlaySoundComponent.h"
#include "core/sound/SoundManager.h"
#include "engine/Statics.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "tests/services/ServicesTestSupport.h"

#include <string>
#include <vector>

namespace qel {
namespace {

using engine::Engine;
// Length of one frame in seconds, used as the tolerance where an event can only be seen on a frame
// border.
constexpr float kFrame = 1.0f / 60.0f;

class SoundTest : public test::ServicesTest {
protected:
    // Lengths matter below: Beep lasts 1 s, Step half a second, the menu track 8 s and the other
    // track 10 s. Quiet alone gets a volume in the sound data, 0.3.
    void SetUp() override {
        ServicesTest::SetUp();
        WriteClip("Beep", 1.0);
        WriteClip("Quiet", 2.0);
        WriteClip("Step", 0.5);
        WriteClip("VokMenuMusic", 8.0);
        WriteClip("VokMusic", 10.0);
        assets().Write("Data/Entities/Managers/SoundData.json",
                       test::ManagerJson(R"({"type":"SoundData","Volumes":{"Quiet":0.3}})"));
    }

    static std::vector<SoundSource*> Sources() {
        // The sound object may not exist yet, in which case the list is empty instead of the
        // lookup being dereferenced.
        auto* go = engine::Find::ObjectByName(SoundManager::SoundObjectName);
        return go ? go->GetComponents<SoundSource>() : std::vector<SoundSource*>{};
    }
    // Sources without a clip are skipped before the name is read.
    static int Playing(const std::string& clip) {
        int n = 0;
        for (auto* s : Sources())
            if (s->isPlaying() && s->audio().clip() && s->audio().clip()->name() == clip) ++n;
        return n;
    }
    static SoundSource& Music() { return *SoundManager::MusicAudioSource(); }
    // Frames until pred holds (at most `limit` seconds); the real time it first held.
    template <class Pred>
    static double RunUntil(Pred pred, double limit = 30) {
        // Time moves because each pass runs a frame. If the limit is reached the time is returned
        // all the same, so callers check the condition or the time afterwards.
        const double end = engine::Time::realtimeSinceStartup() + limit;
        while (!pred() && engine::Time::realtimeSinceStartup() < end) Engine::Frame();
        return engine::Time::realtimeSinceStartup();
    }
};

TEST_F(SoundTest, StartPositionSetsThePlayhead) {
    struct Case {
        float startPosition;
        bool reverse;
        double time;
    };
    // For this 1 s clip the playhead starts at 1 - startPosition: 0.8 gives 0.2. Position 0 gives
    // 0.9 rather than the very end, and 2 is held at 0. Reversed play starts 0.01 s before
    // startPosition, so 1 gives 0.99 and 0.5 gives 0.49.
    const Case cases[] = {
        {1, false, 0.0}, {0.8f, false, 0.2}, {0, false, 0.9}, {2, false, 0.0},
        {1, true, 0.99}, {0.5f, true, 0.49},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startPosition << (c.reverse ? " reversed" : ""));
        auto src = SoundManager::PlaySound("Beep", false, c.reverse, c.startPosition);
        ASSERT_TRUE(src);
        EXPECT_NE(src, SoundManager::EmptyAudioSource());
        EXPECT_TRUE(src->isPlaying());
        EXPECT_NEAR(src->audio().time(), c.time, 1e-4);
        // Reverse play is expressed as a pitch of -1.
        EXPECT_FLOAT_EQ(src->audio().pitch(), c.reverse ? -1.0f : 1.0f);
    }
}

TEST_F(SoundTest, ReversedPlayRunsBackwardsToTheStart) {
    auto src = SoundManager::PlaySound("Beep", SoundManager::PlayOptions{.reverse = true});
    // From 0.99, half a second backwards leaves about 0.49.
    engine::Engine::RunSeconds(0.5);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->audio().time(), 0.49, 0.02);
    // 1.1 s in total is more than the 0.99 s available, so the start has been reached.
    engine::Engine::RunSeconds(0.6);
    // The source may be gone by now, hence the test of the handle first.
    EXPECT_FALSE(src && src->isPlaying());
}

TEST_F(SoundTest, NothingToPlayAnswersTheSilentSource) {
    const auto empty = SoundManager::EmptyAudioSource();
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->enabled());
    EXPECT_EQ(SoundManager::PlaySound(""), empty);
    EXPECT_EQ(SoundManager::PlaySound("NoSuchClip"), empty);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
}

TEST_F(SoundTest, CooldownLetsOnePlayThroughPerWindow) {
    // The cooldown is shorter than a frame, so it blocks repeats within the same frame but is over
    // by the next one.
    const SoundManager::PlayOptions pop{.volume = 0.5f, .cooldawn = 0.01f};
    auto first = SoundManager::PlaySound("Beep", pop);
    auto second = SoundManager::PlaySound("Beep", pop);
    EXPECT_NE(first, SoundManager::EmptyAudioSource());
    EXPECT_EQ(second, SoundManager::EmptyAudioSource());
    EXPECT_EQ(Playing("Beep"), 1);
    Engine::Frame();  // 1/60 s of real time: the cooldown is over
    EXPECT_FALSE(SoundManager::IsOnCooldown("Beep"));
    EXPECT_NE(SoundManager::PlaySound("Beep", pop), SoundManager::EmptyAudioSource());
}

TEST_F(SoundTest, DesignerVolumeReplacesTheCallersVolume) {
    SoundManager::setSoundVolume(0.5f);
    // The designer's 0.3 times the sound volume 0.5 gives 0.15. Beep has no designer volume, so
    // the caller's 0.8 is used: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(SoundManager::PlaySound("Quiet")->audio().volume(), 0.15f);
    EXPECT_FLOAT_EQ(SoundManager::PlaySound("Beep", {.volume = 0.8f})->audio().volume(), 0.4f);

    // A tracked sound follows later volume changes with the volume its caller asked for.
    auto loop = SoundManager::PlaySound("Quiet", {.loop = true});
    EXPECT_FLOAT_EQ(loop->audio().volume(), 0.15f);
    SoundManager::setSoundVolume(0.8f);
    // Here the caller's default volume of 1 is multiplied by 0.8; with the designer's 0.3 it would
    // be 0.24.
    EXPECT_FLOAT_EQ(loop->audio().volume(), 0.8f);
    SoundManager::setSoundVolume(3);
    // Volumes above 1 are clamped.
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 1.0f);
}

TEST_F(SoundTest, LoopingTwiceKeepsOneSourceThatStopSoundEnds) {
    auto first = SoundManager::PlaySound("Step", {.loop = true});
    auto second = SoundManager::PlaySound("Step", {.loop = true});
    // The second call ends the first source and takes its place as the tracked one, so the clip is
    // not heard twice.
    EXPECT_FALSE(first && first->isPlaying());
    EXPECT_EQ(SoundManager::TrackedSource("Step"), second);
    EXPECT_EQ(Playing("Step"), 1);
    // Two seconds are four lengths of Step, which shows that it really loops.
    Engine::RunSeconds(2);
    EXPECT_EQ(Playing("Step"), 1);
    SoundManager::StopSound("Step");
    EXPECT_EQ(Playing("Step"), 0);
    EXPECT_FALSE(SoundManager::TrackedSource("Step"));
    // The handle is checked after a frame, by which time the stopped source has been destroyed.
    Engine::Frame();
    EXPECT_FALSE(second);  // destroyed
}

TEST_F(SoundTest, SingleModeRefusesRepeatsUntilTheClipEnds) {
    auto first = SoundManager::PlaySound("Beep", {.singleMod = true});
    // While the first play is tracked, a repeat gets the silent source.
    EXPECT_EQ(SoundManager::PlaySound("Beep", {.singleMod = true}), SoundManager::EmptyAudioSource());
    // Just past the 1 s clip, tracking has ended and the sound may be played again.
    Engine::RunSeconds(1.1);
    EXPECT_FALSE(SoundManager::TrackedSource("Beep"));
    EXPECT_NE(SoundManager::PlaySound("Beep", {.singleMod = true}), SoundManager::EmptyAudioSource());
}

TEST_F(SoundTest, OneShotsGoAwayAfterTheirClip) {
    auto src = SoundManager::PlaySound("Step");
    // The source is still there at 0.5 s, the length of the clip, and gone by 0.7 s.
    Engine::RunSeconds(0.5);
    EXPECT_TRUE(src);
    Engine::RunSeconds(0.2);
    EXPECT_FALSE(src);
}

TEST_F(SoundTest, DelayStartsPlaybackLater) {
    auto src = SoundManager::PlaySound("Beep", {.delay = 0.5f});
    EXPECT_FALSE(src->isPlaying());
    // Checked on both sides of the 0.5 s delay, at 0.45 s and at 0.55 s.
    Engine::RunSeconds(0.45);
    EXPECT_FALSE(src->isPlaying());
    Engine::RunSeconds(0.1);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(SoundTest, SoundSwitchedOffMakesNewSourcesSilent) {
    // The loop starts before the switch to show that a source already playing carries on; just the
    // one made afterwards is disabled.
    auto before = SoundManager::PlaySound("Quiet", {.loop = true});
    SoundManager::setSoundEnabled(false);
    auto after = SoundManager::PlaySound("Beep");
    EXPECT_TRUE(before->isPlaying());
    EXPECT_FALSE(after->enabled());
    EXPECT_FALSE(after->isPlaying());
}

TEST_F(SoundTest, PitchRampStepsUpWithinItsWindowThenResets) {
    // The pair is the step and the window in seconds. Repeats inside the window climb 1.0, 1.1,
    // 1.2.
    const SoundManager::PlayOptions pop{.pitch = {0.1f, 1.0f}};
    EXPECT_FLOAT_EQ(SoundManager::PlaySound("Beep", pop)->audio().pitch(), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::PlaySound("Beep", pop)->audio().pitch(), 1.1f);
    Engine::RunSeconds(0.3);
    EXPECT_FLOAT_EQ(SoundManager::PlaySound("Beep", pop)->audio().pitch(), 1.2f);
    // 1.1 s without a play outlasts the 1 s window, so the ramp is dropped and the next play
    // starts at 1.0 again.
    Engine::RunSeconds(1.1);
    EXPECT_FALSE(SoundManager::PitchRamp("Beep"));
    EXPECT_FLOAT_EQ(SoundManager::PlaySound("Beep", pop)->audio().pitch(), 1.0f);
}

TEST_F(SoundTest, PlayingTheSameTrackFadesOutStopsAndFadesIn) {
    std::vector<std::string> ended;
    SoundManager::OnEndMusic().Add(this, [&](std::string n) { ended.push_back(n); });
    SoundManager::PlayMusic("VokMusic");
    // A new track starts silent and fades towards full volume over 2 s: half after one second,
    // full after 2.05.
    EXPECT_FLOAT_EQ(Music().audio().volume(), 0.0f);
    EXPECT_EQ(SoundManager::FadeTarget(SoundManager::MusicAudioSource()), 1.0f);
    Engine::RunSeconds(1);
    EXPECT_NEAR(Music().audio().volume(), 0.5f, 0.02f);
    Engine::RunSeconds(1.05);
    EXPECT_FLOAT_EQ(Music().audio().volume(), 1.0f);
    // A finished fade leaves no target, which is different from a target of 0.
    EXPECT_FALSE(SoundManager::FadeTarget(SoundManager::MusicAudioSource()));

    // Asking for the same track again does not restart it at once: it keeps playing while it fades
    // out.
    SoundManager::PlayMusic("VokMusic");
    Engine::RunSeconds(1);
    EXPECT_NEAR(Music().audio().volume(), 0.5f, 0.02f);
    EXPECT_TRUE(Music().isPlaying());
    // Now 2.45 s after the call: the volume is 0, but the track has not been stopped, so no end
    // was reported.
    Engine::RunSeconds(1.45);
    EXPECT_TRUE(ended.empty());
    EXPECT_FLOAT_EQ(Music().audio().volume(), 0.0f);
    Engine::RunSeconds(0.1);  // past 2.5 s: stopped and started again
    EXPECT_EQ(ended, (std::vector<std::string>{"VokMusic"}));
    EXPECT_TRUE(Music().isPlaying());
    // A playhead near 0 shows that the track started over and did not just continue.
    EXPECT_LT(Music().audio().time(), 0.1);
    Engine::RunSeconds(2.05);
    EXPECT_FLOAT_EQ(Music().audio().volume(), 1.0f);
    EXPECT_TRUE(Music().audio().loop());
}

TEST_F(SoundTest, MenuTrackFadesOutAndReturnsAfterFiveSeconds) {
    std::vector<double> ends;
    // Records when each track ended, to measure the pause before the next one.
    SoundManager::OnEndMusic().Add(this, [&](std::string) { ends.push_back(engine::Time::realtimeSinceStartup()); });
    SoundManager::Initialization();
    Engine::Frame();  // the first frame starts the playlist
    EXPECT_EQ(SoundManager::CurrentMusicName(), "VokMenuMusic");
    // The playlist track does not loop; its end is what leads to the next start.
    EXPECT_FALSE(Music().audio().loop());
    EXPECT_FLOAT_EQ(SoundManager::CurrentRandomMusicDelay(), SoundManager::RANDOM_MUSIC_DELAY);

    RunUntil([] { return SoundManager::FadeTarget(SoundManager::MusicAudioSource()) == 0.0f; });
    // The fade-out begins when 3 s of the clip are left.
    EXPECT_NEAR(Music().audio().clipLength() - Music().audio().time(), 3.0, 0.05);
    RunUntil([] { return !Music().isPlaying(); });
    EXPECT_FLOAT_EQ(Music().audio().volume(), 0.0f);
    // One more frame before looking at the recorded end.
    Engine::Frame();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(SoundManager::IsMusicOver());

    const double restarted = RunUntil([] { return Music().isPlaying(); });
    // The pause is measured from the reported end, and two frames of tolerance cover the frame
    // borders at both ends.
    EXPECT_NEAR(restarted - ends[0], SoundManager::RANDOM_MUSIC_DELAY, 2 * kFrame);
    EXPECT_EQ(SoundManager::CurrentMusicName(), "VokMenuMusic");
}

TEST_F(SoundTest, BattleTrackGivesWayToTheMenuTrack) {
    SoundManager::Initialization();
    Engine::Frame();  // menu track
    SoundManager::PlayMusic("VokMusic", true, 1, true);
    // The menu track has to give way first, so the new name appears some frames after the call.
    RunUntil([] { return SoundManager::CurrentMusicName() == "VokMusic"; });
    EXPECT_TRUE(Music().isPlaying());

    // The end of a battle: a playing track is only stopped.
    SoundManager::PlayRandomMusic();
    // Instead of switching tracks at once, the playing one is given a fade target of 0.
    EXPECT_EQ(SoundManager::FadeTarget(SoundManager::MusicAudioSource()), 0.0f);
    const double stopped = RunUntil([] { return !Music().isPlaying(); });
    // The name stays that of the stopped track until the next one starts after the pause.
    EXPECT_EQ(SoundManager::CurrentMusicName(), "VokMusic");
    const double restarted = RunUntil([] { return Music().isPlaying(); });
    EXPECT_NEAR(restarted - stopped, SoundManager::RANDOM_MUSIC_DELAY, 2 * kFrame);
    EXPECT_EQ(SoundManager::CurrentMusicName(), "VokMenuMusic");
}

TEST_F(SoundTest, MusicSwitchedOffHoldsThePlaylist) {
    SoundManager::setMusicEnabled(false);
    // A second of frames would have been enough to start the playlist, as one frame does once
    // music is on again.
    Engine::RunSeconds(1);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_EQ(SoundManager::CurrentMusicName(), "");
    SoundManager::setMusicEnabled(true);
    Engine::Frame();
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(SoundManager::CurrentMusicName(), "VokMenuMusic");
}

TEST_F(SoundTest, KeypadKeysChangeTheVolumes) {
    using engine::Input;
    using engine::KeyCode;
    SoundManager::PlayMusic("VokMusic", true, 1, false);
    // The key is held for one frame and then released for one, so each tap counts as a separate
    // press.
    auto tap = [](KeyCode k) {
        Input::PressKey(k);
        Engine::Frame();
        Input::ReleaseKey(k);
        Engine::Frame();
    };
    tap(KeyCode::KeypadMinus);
    // One tap moves the volume by 0.2; without Shift the music volume stays as it was.
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.8f);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 1.0f);

    // Shift stays down across the whole tap and sends the change to the music volume instead.
    Input::PressKey(KeyCode::LeftShift);
    tap(KeyCode::KeypadMinus);
    Input::ReleaseKey(KeyCode::LeftShift);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.8f);
    // The track that is already playing takes the new volume too.
    EXPECT_FLOAT_EQ(Music().audio().volume(), 0.8f);

    tap(KeyCode::KeypadPlus);
    // Shift is up again, so plus acts on the sound volume: 0.8 + 0.2 = 1.
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 1.0f);
    // Plus also steps the playlist, which fades out the playing track.
    EXPECT_EQ(SoundManager::FadeTarget(SoundManager::MusicAudioSource()), 0.0f);
}

TEST_F(SoundTest, PlaySoundComponentPlaysItsSoundWithARandomPitch) {
    auto* player = engine::GameObject::Create("Player")->AddComponent<PlaySoundComponent>();
    player->sound = "Beep";
    player->volume = 0.4f;
    player->randomPitch = true;
    // Twenty plays with no frame in between must each get their own source.
    for (int i = 0; i < 20; ++i) player->PlaySound();
    int seen = 0;
    for (auto* s : Sources()) {
        // The sound object can hold other sources, such as the one for music, so those without
        // this clip are passed over.
        if (!s->audio().clip() || s->audio().clip()->name() != "Beep") continue;
        ++seen;
        EXPECT_TRUE(s->isPlaying());
        EXPECT_FLOAT_EQ(s->audio().volume(), 0.4f);
        EXPECT_GE(s->audio().pitch(), 0.9f);
        EXPECT_LE(s->audio().pitch(), 1.1f);
    }
    // Without this count the checks in the loop would also pass if no source had been found.
    EXPECT_EQ(seen, 20);
}

TEST_F(SoundTest, FirstStartSavesDefaultsAndLaterStartsRestoreThem) {
    SoundManager::Initialization();
    // The first start has nothing stored, so it writes the defaults itself, before a save event is
    // raised.
    const auto saved = SaveLoadDataManager::Load<SoundSettings>(SoundManager::SaveKey);
    EXPECT_EQ(saved, (SoundSettings{true, 1, 1, true, true, true}));

    SoundManager::setMusicVolume(0.4f);
    SoundManager::setMusicEnabled(false);
    SoundManager::setVibrationEnabled(false);
    // The event hands the current settings to the save manager and SaveAll follows; both come
    // before the reset below, which stands for a restart of the game.
    ApplicationLoader::SaveEvent().Invoke();
    SaveLoadDataManager::SaveAll(true);

    engine::Engine::ResetAll();
    // The data directory and assets root are set again after the reset and before the first use of
    // the sound manager, so it finds the same save and clips.
    engine::Storage::SetDataDir(dataDir());
    engine::Resources::SetRoot(assets().Root());
    // No call to Initialization here: the first use of the manager is enough to restore the
    // settings.
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.4f);
    EXPECT_FALSE(SoundManager::MusicEnabled());
    EXPECT_FALSE(SoundManager::VibrationEnabled());
    EXPECT_TRUE(SoundManager::SoundEnabled());
    // Music switched off disables its source, yet the stored volume is still applied to it.
    EXPECT_FALSE(Music().enabled());
    EXPECT_FLOAT_EQ(Music().audio().volume(), 0.4f);
}

}  // namespace
}  // namespace qel
