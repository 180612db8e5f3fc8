/*
 * Checks where an AudioSource's playhead is, and whether it is playing, after exact amounts of
 * time. The tests use the null backend, which follows the engine clock, so they move the clock by
 * hand: each frame begins in Time and is followed by an Audio update that frees finished voices.
 * Time and Audio are shared by the whole process, so the fixture resets them before each test and
 * shuts audio down afterwards. The final test takes the OpenAL path instead and allows for real
 * mixing time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;
using engine::Time;

// 1/64 s frames add up exactly, so checkpoints land on clean times.
constexpr double kFrame = 1.0 / 64.0;

// One channel, so samples and frames are the same number: 0.25 s at 1000 Hz gives 250. A fraction
// of a frame is cut off.
AudioClipPtr Silence(double seconds, int rate = 1000) {
    auto frames = static_cast<std::size_t>(seconds * rate);
    return AudioClip::Create("Test", 1, rate, std::vector<std::int16_t>(frames, 0));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Audio::Shutdown(); }

    // Also called inside a test to give each table row a clean clock. Init(false) selects the null
    // backend.
    static void Fresh() {
        engine::ResetStatics();
        Time::Reset();
        Time::SetFrameDuration(kFrame);
        Audio::Init(false);
    }

    // Runs whole frames (with the audio update) until `seconds` of real time have passed.
    static void RunFor(double seconds) {
        // The small margin keeps a rounding error in the time left from adding a frame: 0.5 s is
        // exactly 32 frames. A time between two frames is rounded up to the next one.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            Time::BeginFrame();
            Audio::Update();
        }
    }

    // The source is handed back while already playing, so it depends on a source keeping its voice
    // when moved.
    AudioSource Playing(double length, float pitch = 1, bool loop = false) {
        AudioSource s;
        s.setClip(Silence(length));
        s.setPitch(pitch);
        s.setLoop(loop);
        s.Play();
        return s;
    }
};

struct Checkpoint {
    // Counted from the start and not from the checkpoint before, so the loop below subtracts the
    // time already run.
    double at;  // seconds since Play
    bool playing;
    double time;
};
struct TimingCase {
    const char* name;
    double length;
    float pitch;
    bool loop;
    std::vector<Checkpoint> checks;
};

TEST_F(AudioSourceTest, NullBackendFollowsRealTime) {
    // While it plays, the playhead is the start point plus pitch times elapsed time, with the end
    // as start point when the pitch is negative. At pitch 2, 0.375 s reach 0.75. The reversed loop
    // gets to 0 after 1 s, wraps to the end and is at 0.75 after 1.25 s.
    const TimingCase cases[] = {
        {"plain stops at the end", 1, 1, false, {{0.5, true, 0.5}, {63 * kFrame, true, 63 * kFrame}, {1.0, false, 0}}},
        {"loop keeps playing", 1, 1, true, {{1.0, true, 0}, {2.25, true, 0.25}}},
        {"pitch 2 ends in half the time", 1, 2, false, {{0.375, true, 0.75}, {0.5, false, 0}}},
        {"pitch 0.5 takes twice as long", 1, 0.5f, false, {{1.5, true, 0.75}, {2.0, false, 0}}},
        {"pitch -1 runs back from the end", 1, -1, false, {{0.25, true, 0.75}, {0.75, true, 0.25}, {1.0, false, 0}}},
        {"pitch -1 loop wraps to the end", 1, -1, true, {{1.25, true, 0.75}}},
        {"pitch 0 holds still", 1, 0, false, {{10, true, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the clock and voices of the row before would carry over.
        Fresh();
        auto s = Playing(c.length, c.pitch, c.loop);
        double elapsed = 0;
        for (const auto& check : c.checks) {
            RunFor(check.at - elapsed);
            elapsed = check.at;
            SCOPED_TRACE(check.at);
            EXPECT_EQ(s.isPlaying(), check.playing);
            EXPECT_NEAR(s.time(), check.time, 1e-9);
        }
    }
}

TEST_F(AudioSourceTest, PlaybackIgnoresTimeScale) {
    // Scaled time now stands still, so the playhead can only move if playback follows real time.
    Time::setTimeScale(0);
    auto s = Playing(1);
    RunFor(0.5);
    EXPECT_NEAR(s.time(), 0.5, 1e-9);
}

TEST_F(AudioSourceTest, ReadsAreCurrentBetweenFrames) {
    auto s = Playing(1);
    // The clock moves with no new frame and no audio update, so the source has to work out its
    // time when asked. The second step brings the total to 1.0, the clip's end, and must show as
    // stopped at once.
    Time::AdvanceVirtualClock(0.25);
    EXPECT_NEAR(s.time(), 0.25, 1e-9);
    Time::AdvanceVirtualClock(0.75);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheTime) {
    auto s = Playing(1);
    RunFor(0.25);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // Longer than the whole clip, so if paused time counted, the sound would be over.
    RunFor(2);
    EXPECT_NEAR(s.time(), 0.25, 1e-9);
    EXPECT_EQ(Audio::ActiveSourceCount(), 1);  // a paused source keeps its voice

    s.UnPause();
    RunFor(0.25);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5, 1e-9);

    s.Pause();
    // Play on a paused source carries on from 0.5. On a source that is already playing it starts
    // again from 0, as a later test checks.
    s.Play();  // resumes rather than restarting
    EXPECT_NEAR(s.time(), 0.5, 1e-9);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, SeekMovesThePlayhead) {
    auto s = Playing(1);
    s.setTime(0.75);
    RunFor(0.125);
    EXPECT_NEAR(s.time(), 0.875, 1e-9);
    s.setTime(5);  // clamped to the end, so it has finished
    EXPECT_FALSE(s.isPlaying());

    // The source is stopped now, so the seek is not followed by a finish and the clamped value can
    // be read back: 5 becomes the length 1.0, and -1 becomes 0.
    s.setTime(5);
    EXPECT_NEAR(s.time(), 1.0, 1e-9);
    s.setTime(-1);
    EXPECT_NEAR(s.time(), 0.0, 1e-9);
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWhereThePlayStarts) {
    // Reversed from a start point: how a reversed sound is started part way in.
    AudioSource s;
    s.setClip(Silence(1));
    s.setPitch(-1);
    // A reversed sound would otherwise start at its end. From 0.5 it reaches 0.25 after a quarter
    // second and 0 after another, where it stops.
    s.setTime(0.5);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    RunFor(0.25);
    EXPECT_NEAR(s.time(), 0.25, 1e-9);
    RunFor(0.25);
    EXPECT_FALSE(s.isPlaying());

    // Once stopped, the next play starts from the beginning again.
    s.setPitch(1);
    s.Play();
    EXPECT_NEAR(s.time(), 0.0, 1e-9);
}

TEST_F(AudioSourceTest, PlayRestartsStopRewindsAndClipChangeStops) {
    auto s = Playing(1);
    RunFor(0.5);
    s.Play();
    EXPECT_NEAR(s.time(), 0.0, 1e-9);
    RunFor(0.25);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.0, 1e-9);

    s.Play();
    // The old playhead means nothing in another clip, so changing the clip stops the source, and
    // the length is that of the new clip straight away.
    s.setClip(Silence(2));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.clipLength(), 2.0);
}

TEST_F(AudioSourceTest, PitchChangeMidwayKeepsTheTimeSoFar) {
    auto s = Playing(2);
    RunFor(0.5);
    // The half second already played is kept and only later time uses the new pitch: 0.5 - 2 *
    // 0.125 = 0.25. Applying -2 to all the elapsed time would fall below zero.
    s.setPitch(-2);
    RunFor(0.125);
    EXPECT_NEAR(s.time(), 0.25, 1e-9);
}

TEST_F(AudioSourceTest, SettersClampAndRejectNonsense) {
    AudioSource s;
    s.setVolume(3);
    EXPECT_FLOAT_EQ(s.volume(), 1);
    s.setVolume(-1);
    EXPECT_FLOAT_EQ(s.volume(), 0);
    s.setPitch(1.5f);
    // NaN cannot be ordered, so clamping would not reliably remove it. The setter ignores it and
    // the earlier pitch stays.
    s.setPitch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s.pitch(), 1.5f);
    s.Play();  // no clip: nothing to play
    EXPECT_FALSE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.clipLength(), 0.0);
}

TEST_F(AudioSourceTest, UpdateFreesFinishedVoices) {
    std::vector<AudioSource> sources;
    sources.push_back(Playing(0.25));
    sources.push_back(Playing(1));
    sources.push_back(Playing(1, 1, true));
    EXPECT_EQ(Audio::ActiveSourceCount(), 3);
    // Only the quarter-second clip ends in this time. The one-second clip is halfway through and
    // the loop has no end.
    RunFor(0.5);
    EXPECT_EQ(Audio::ActiveSourceCount(), 2);

    // Moving a source keeps it playing; destroying one frees its voice.
    AudioSource moved = std::move(sources[1]);
    EXPECT_TRUE(moved.isPlaying());
    // The source moved from no longer has the voice but can still be asked about its state.
    EXPECT_FALSE(sources[1].isPlaying());
    // Of the three, the first has finished and the second gave its voice away, so this frees only
    // the loop's voice and leaves the moved source as the one active.
    sources.clear();
    EXPECT_EQ(Audio::ActiveSourceCount(), 1);
    moved.Stop();
    EXPECT_EQ(Audio::ActiveSourceCount(), 0);
}

TEST_F(AudioSourceTest, SourceOutlivingAResetStopsSafely) {
    auto s = Playing(1, 1, true);
    // The voice goes away while the source still exists. The source must then report that it is
    // stopped, and be able to get a new voice on the next Play.
    engine::ResetStatics();
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(Audio::ActiveSourceCount(), 1);
}

TEST_F(AudioSourceTest, NullBackendWithoutDevice) {
    EXPECT_TRUE(Audio::IsNull());
    Audio::Shutdown();
    EXPECT_TRUE(Audio::IsNull());
    auto s = Playing(1);  // works before any Init, too
    EXPECT_TRUE(s.isPlaying());
}

// The OpenAL path, on OpenAL Soft's own silent driver. Real-time mixing, so only
// states are checked here, not timing.
TEST_F(AudioSourceTest, OpenAlBackendPlaysPausesAndStops) {
    // The driver has to be chosen before OpenAL starts. The final 0 keeps a value that is already
    // set in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    Audio::Init(true);
    // A machine where no OpenAL device opens falls back to the null backend, which the other tests
    // cover, so this one is skipped.
    if (Audio::IsNull()) GTEST_SKIP() << "no OpenAL device";
    // Five seconds in stereo: 2 channels * 8000 frames * 5. Starting in the middle with looping
    // on, the sound cannot run out during the checks.
    auto clip = AudioClip::Create("Tone", 2, 8000, std::vector<std::int16_t>(2 * 8000 * 5, 100));
    AudioSource s;
    s.setClip(clip);
    s.setLoop(true);
    s.setTime(2.5);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    // The mixer runs in real time between the calls, so the playhead may drift a little and the
    // tolerance is wide.
    EXPECT_NEAR(s.time(), 2.5, 0.5);
    s.setPitch(-1);  // switches to the reversed buffer, keeping the playhead
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 2.5, 0.5);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    Audio::Update();
    EXPECT_EQ(Audio::ActiveSourceCount(), 0);

    s.Play();
    // Shutting down while a sound plays must stop its source and leave it readable. The teardown
    // shuts audio down once more, so a repeated call has to be harmless.
    Audio::Shutdown();
    EXPECT_TRUE(Audio::IsNull());
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
