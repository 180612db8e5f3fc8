/*
 * Builds small sound files in memory, writes them to a temporary Sounds folder and checks what
 * AudioClips makes of them. A good file must give the right channels, rate, length and 16-bit
 * samples; a broken or missing one must give an empty result and a single log entry. The fixture
 * resets the engine's shared state and sets a new resource root for each test, and a test writes
 * its files before it asks for them. The last two tests need no such folder: one checks sample
 * layouts directly and the other loads the game's own sounds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "engine/audio/AudioClip.h"
#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClips;
using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its numbers: 0x1234 becomes 34 12. Bits above the lowest 16 are
// dropped.
void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The low half goes first, so 0x12345678 becomes 78 56 34 12.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Takes exactly four characters and no terminator, which is why "fmt " needs its trailing space.
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
// Byte by byte: GCC 12 misreads a range insert here as an overflow.
void Append(Bytes& b, const Bytes& more) {
    for (auto v : more) b.push_back(v);
}

// A RIFF/WAVE file around `data`; extensible wraps the format in WAVE_FORMAT_EXTENSIBLE.
Bytes Wav(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits, const Bytes& data,
          bool extensible = false) {
    // Built on its own so that its size can be written ahead of it: 16 bytes for the plain form,
    // 40 for the extensible one.
    Bytes fmtBody;
    Put16(fmtBody, extensible ? 0xFFFE : format);
    Put16(fmtBody, channels);
    Put32(fmtBody, rate);
    // Bytes per second, then bytes per frame below. For 16-bit stereo at 1000 Hz these are 4000
    // and 4.
    Put32(fmtBody, rate * channels * bits / 8);
    Put16(fmtBody, channels * bits / 8);
    Put16(fmtBody, bits);
    if (extensible) {
        // The number of extension bytes that follow: 2 + 4 + 2 + 14 = 22.
        Put16(fmtBody, 22);
        Put16(fmtBody, bits);
        Put32(fmtBody, 0);
        // The first format field holds only the 0xFFFE marker in this form, so the reader has to
        // find the real code here, in the first two bytes of the 16-byte sub-format.
        Put16(fmtBody, format);
        Append(fmtBody, Bytes(14, 0));
    }
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // readers must not trust it
    PutTag(b, "WAVE");
    PutTag(b, "LIST");  // an unrelated chunk first, odd-sized so the pad byte counts
    // The size leaves out the pad byte, so four bytes follow a size of 3. A reader that skips only
    // three would start one byte early and miss the format chunk.
    Put32(b, 3);
    Append(b, {'a', 'b', 'c', 0});
    PutTag(b, "fmt ");
    Put32(b, static_cast<std::uint32_t>(fmtBody.size()));
    Append(b, fmtBody);
    PutTag(b, "data");
    Put32(b, static_cast<std::uint32_t>(data.size()));
    Append(b, data);
    return b;
}

// With equal bytes throughout, the value of a sample is known at any width: bytes of 0x01 give the
// 16-bit sample 0x0101.
Bytes Filled(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetStatics();
        static std::atomic<int> n{0};
        // The process id separates test processes and the counter separates tests within one, so
        // no two share a folder.
        root_ = fs::temp_directory_path() / ("qel-audio-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(root_ / "Sounds");
        engine::Resources::SetRoot(root_);
    }
    void TearDown() override {
        engine::ResetStatics();
        // With an error code, a failed delete does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Takes a path below Sounds and creates the folders in between, so a test can place clips in
    // subfolders.
    void Write(const std::string& relative, const Bytes& bytes) {
        auto path = root_ / "Sounds" / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    fs::path root_;
};

TEST_F(AudioClipTest, WavEncodingsLoadWithTheirLength) {
    struct Case {
        const char* name;
        Bytes file;
        int channels;
        int rate;
        // In seconds: data bytes divided by rate, channels and bytes per sample. For S16Stereo,
        // 1000 / (1000 * 2 * 2) = 0.25.
        double length;
        // The value after conversion to 16 bits. Unsigned 8-bit 0xC0 is 192, less the midpoint 128
        // gives 64, times 256 gives 16384. A 24-bit sample of all ones is -1 and stays -1, and the
        // float 0.5 becomes 16384, half of 32768.
        std::int16_t firstSample;
    };
    float half = 0.5f;
    Bytes floats;
    std::uint8_t halfBytes[4];
    std::memcpy(halfBytes, &half, 4);
    // 400 floats over two channels are 200 frames, which last 0.5 s at 400 Hz.
    for (int i = 0; i < 400; ++i) Append(floats, Bytes(halfBytes, halfBytes + 4));
    const Case cases[] = {
        {"U8Mono", Wav(1, 1, 8000, 8, Filled(4000, 0xC0)), 1, 8000, 0.5, 64 * 256},
        {"S16Stereo", Wav(1, 2, 1000, 16, Filled(4 * 250, 0x01)), 2, 1000, 0.25, 0x0101},
        {"S24Mono", Wav(1, 1, 2000, 24, Filled(3 * 3000, 0xFF)), 1, 2000, 1.5, -1},
        {"F32Stereo", Wav(3, 2, 400, 32, floats), 2, 400, 0.5, 16384},
        {"Extensible", Wav(1, 1, 1000, 16, Filled(2 * 100, 0x02), true), 1, 1000, 0.1, 0x0202},
    };
    for (const auto& c : cases) Write(std::string(c.name) + ".wav", c.file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClips::Get(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), c.rate);
        EXPECT_DOUBLE_EQ(clip->length(), c.length);
        EXPECT_EQ(clip->samples().front(), c.firstSample);
    }
}

TEST_F(AudioClipTest, OggLoadsWithItsLength) {
    // A 0.5 s stereo tone at 32 kHz:
    // sox -n -r 32000 -c 2 -C 0 tone-half-second.ogg synth 0.5 sine 440 sine 660 norm -3
    fs::copy_file(fs::path(QEL_TEST_SOURCE_DIR) / "audio" / "data" / "tone-half-second.ogg", root_ / "Sounds" / "Tone.ogg");
    auto clip = AudioClips::Get("Tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 32000);
    // The tolerance is 64 frames at this rate, leaving room for an encoded length that is not
    // exact to the sample.
    EXPECT_NEAR(clip->length(), 0.5, 0.002);
}

TEST_F(AudioClipTest, MissingClipAnswersNothingAndLogsOnce) {
    engine::LogCapture log;
    EXPECT_FALSE(AudioClips::Get("NoSuchClip"));
    // The second request repeats the miss, and the log must still hold only one entry for the
    // name.
    EXPECT_FALSE(AudioClips::Get("NoSuchClip"));
    EXPECT_EQ(log.Count("NoSuchClip"), 1);
}

TEST_F(AudioClipTest, BrokenFilesAnswerNothingAndLogOnce) {
    Bytes truncated = Wav(1, 1, 8000, 16, Filled(100, 0));
    // The RIFF header takes 12 bytes, the LIST chunk 12 and the format tag 4, so 30 bytes end
    // halfway through the format chunk's size.
    truncated.resize(30);  // cut inside the format chunk
    struct Case {
        const char* name;
        Bytes file;
    };
    // Each row breaks one thing: the container, the length, the channel count, the sample data,
    // the encoding or the rate. The last row covers the Ogg reader.
    const Case cases[] = {
        {"NotRiff.wav", Filled(64, 0x41)},
        {"Truncated.wav", truncated},
        {"ThreeChannels.wav", Wav(1, 3, 8000, 16, Filled(60, 0))},
        {"NoSamples.wav", Wav(1, 1, 8000, 16, {})},
        {"Adpcm.wav", Wav(2, 1, 8000, 4, Filled(60, 0))},
        {"ZeroRate.wav", Wav(1, 1, 0, 16, Filled(60, 0))},
        {"Garbage.ogg", Filled(500, 0x4F)},
    };
    for (const auto& c : cases) Write(c.name, c.file);
    engine::LogCapture log;
    for (const auto& c : cases) {
        // Clips are asked for by file name without folder or extension.
        const std::string name = fs::path(c.name).stem().string();
        SCOPED_TRACE(name);
        EXPECT_FALSE(AudioClips::Get(name));
        EXPECT_FALSE(AudioClips::Get(name));
        EXPECT_EQ(log.Count(name), 1);
    }
}

TEST_F(AudioClipTest, ClipsAreCachedAndTheFirstOfANameWins) {
    // The two files share a name but not a length, so the length tells which was chosen: 100
    // samples at 1000 Hz give 0.1 s, while the other would give 0.3 s.
    Write("A/Click.wav", Wav(1, 1, 1000, 16, Filled(2 * 100, 0)));
    Write("B/Click.wav", Wav(1, 1, 1000, 16, Filled(2 * 300, 0)));
    Write("Other.wav", Wav(1, 1, 1000, 16, Filled(2 * 10, 0)));
    // The shared name is listed once, and the folders are not part of it.
    EXPECT_EQ(AudioClips::Names(), (std::vector<std::string>{"Click", "Other"}));
    auto clip = AudioClips::Get("Click");
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->length(), 0.1);
    EXPECT_EQ(AudioClips::Get("Click"), clip);
}

TEST(AudioClipCreate, RejectsBadLayouts) {
    // The three refusals are more than two channels, 5 samples that cannot be split into stereo
    // pairs, and a zero rate. Six samples in stereo make 3 whole frames and pass.
    EXPECT_FALSE(engine::AudioClip::Create("x", 3, 1000, std::vector<std::int16_t>(6)));
    EXPECT_FALSE(engine::AudioClip::Create("x", 2, 1000, std::vector<std::int16_t>(5)));
    EXPECT_FALSE(engine::AudioClip::Create("x", 1, 0, std::vector<std::int16_t>(5)));
    EXPECT_TRUE(engine::AudioClip::Create("x", 2, 1000, std::vector<std::int16_t>(6)));
}

// Every sound the game plays by name ships with it and decodes.
TEST(GameSounds, EveryNamedSoundLoads) {
    engine::ResetStatics();
    const char* names[] = {"PressButton", "Pop2", "Equip", "Dequip", "InventoryOpen", "InventoryClose",
                           "SettingsOp", "SettingsCl", "StartGame", "Victory", "Defeat", "Bonk",
                           "BarricBuild", "Death", "Step", "Hit", "BowPrep", "HitBandit",
                           "BowFire", "SwordHit", "NadeThrow", "Explosion", "VokMenuMusic", "VokMusic"};
    engine::LogCapture log;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto clip = AudioClips::Get(name);
        ASSERT_TRUE(clip);
        // The bounds catch a file that decodes to almost nothing or to far more than expected,
        // which a mere check for a clip would let through.
        EXPECT_GT(clip->length(), 0.04);
        EXPECT_LT(clip->length(), 6.0);
    }
    // A sound that loads but still logs a message fails here too.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
