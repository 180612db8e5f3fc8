/*
 * Turns WAV and OGG files into 16-bit PCM clips and hands them out by name. A lookup goes from the
 * name index to the file, through the decoder chosen by extension, and ends in an immutable clip
 * that callers share. Both decoders report failure as a result holding an error text and no audio,
 * which the lookup logs. The index and the answers already given live in one shared state, which
 * is rebuilt when the resource root changes.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

namespace engine {
namespace {

constexpr int kMaxSampleRate = 768000;

// The channel test comes first, so the remainder is never taken by zero. Seven stereo samples fail
// (7 % 2 = 1), while zero samples pass and make a clip of length 0.
bool ValidLayout(int channels, int sampleRate, std::size_t sampleCount) {
    return (channels == 1 || channels == 2) && sampleRate > 0 && sampleRate <= kMaxSampleRate &&
           sampleCount % static_cast<std::size_t>(channels) == 0;
}

// Built byte by byte, so neither the host's byte order nor the alignment of p matters: 44 AC 00 00
// (hex) gives 0xAC44, which is 44100.
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

AudioDecodeResult Fail(std::string text) { return AudioDecodeResult{std::nullopt, std::move(text)}; }

// NaN has to go before the clamp, which would let it through to lround. Scaling by 32767 keeps
// both signs symmetric: -1.0 gives -32767 and 0.5 gives 16384.
std::int16_t FromFloat(double v) {
    if (!(v == v)) return 0;  // NaN
    v = std::clamp(v, -1.0, 1.0);
    return static_cast<std::int16_t>(std::lround(v * 32767.0));
}

// One sample of the given encoding at p, as 16-bit.
std::int16_t ReadSample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        if (bits == 32) {
            float f;
            // Copied rather than cast, because p may not be aligned for a float.
            std::memcpy(&f, p, 4);
            return FromFloat(f);
        }
        double d;
        std::memcpy(&d, p, 8);
        return FromFloat(d);
    }
    switch (bits) {
        // 8-bit WAV samples are unsigned around 128: 0 gives -32768, 128 gives 0 and 255 gives
        // 32512.
        case 8: return static_cast<std::int16_t>((p[0] - 128) * 256);
        case 16: return static_cast<std::int16_t>(Le16(p));
        // Skips the lowest byte, so 56 34 12 (hex) becomes 0x1234; the dropped bits are cut off,
        // not rounded.
        case 24: return static_cast<std::int16_t>(Le16(p + 1));
        default: return static_cast<std::int16_t>(Le16(p + 2));  // 32: keep the top bits
    }
}

// names keeps the order of the listing, which the sorted map would lose. The std::less<> maps can
// be searched with a string_view without building a string.
struct ClipsState {
    bool indexed = false;
    std::filesystem::path root;
    std::vector<std::string> names;
    std::map<std::string, std::filesystem::path, std::less<>> files;
    // Answered names; nothing stored means it was missing or failed and has been logged.
    std::map<std::string, AudioClipPtr, std::less<>> answered;
};

// Resets the whole state when the root differs, answers included, so names that failed under the
// old root are tried again. Clips still held elsewhere survive through their shared pointers.
ClipsState& Index() {
    auto& s = Global<ClipsState>();
    const auto root = Resources::Root();
    if (s.indexed && s.root == root) return s;
    s = ClipsState{};
    s.indexed = true;
    s.root = root;
    for (auto& f : Resources::List(AudioClips::Folder, Resources::AudioKind())) {
        // emplace leaves an existing entry alone, so a repeated name neither replaces the path nor
        // gets listed twice.
        if (s.files.emplace(f.name, f.fullPath).second) s.names.push_back(f.name);
    }
    return s;
}

}  // namespace

// Relies on Create having checked the layout, since it divides by both channels and rate. frames_
// is declared before samples_, so it reads the size before the vector is moved away. 88200 stereo
// samples at 44100 give 44100 frames and a length of 1 second.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(channels))),
      length_(static_cast<double>(frames_) / sampleRate),
      samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int channels, int sampleRate,
                                                   std::vector<std::int16_t> samples) {
    if (!ValidLayout(channels, sampleRate, samples.size())) return nullptr;
    // make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), channels, sampleRate, std::move(samples)));
}

// Walks the chunks until both format and data are found, in either order, and checks the format
// only afterwards, before any sample is read.
AudioDecodeResult DecodeWav(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* b = bytes.data();
    const std::size_t n = bytes.size();
    // The length test comes first so that both comparisons stay inside the buffer.
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return Fail("not a RIFF/WAVE file");

    bool haveFormat = false;
    int format = 0, channels = 0, sampleRate = 0, blockAlign = 0, bits = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    while (pos + 8 <= n && !(data && haveFormat)) {
        const std::uint8_t* chunk = b + pos;
        // Writers that stream leave the size open; take what the file holds.
        const std::size_t size = std::min<std::size_t>(Le32(chunk + 4), n - pos - 8);
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16 of the chunk body.
            if (size < 16) return Fail("format chunk too short");
            format = Le16(body);
            channels = Le16(body + 2);
            // Capped so the cast cannot turn negative; a capped rate still fails the limit check
            // further down.
            sampleRate = static_cast<int>(std::min<std::uint32_t>(Le32(body + 4), INT_MAX));
            blockAlign = Le16(body + 12);
            bits = Le16(body + 14);
            if (format == 0xFFFE) {  // extensible: the real format leads the sub-format GUID
                if (size < 26) return Fail("extensible format chunk too short");
                format = Le16(body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = body;
            dataSize = size;
        }
        // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes. As size
        // was cut to what is left, pos passes the end by at most one, which ends the loop.
        pos += 8 + size + (size & 1);
    }
    if (!haveFormat) return Fail("no format chunk");
    if (!data) return Fail("no data chunk");
    const bool isFloat = format == 3;
    if (format != 1 && !isFloat) return Fail(fmt::format("unsupported sample format {}", format));
    const bool bitsOk = isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) return Fail(fmt::format("unsupported sample size {} bits", bits));
    if (channels != 1 && channels != 2) return Fail(fmt::format("unsupported channel count {}", channels));
    if (sampleRate <= 0 || sampleRate > kMaxSampleRate) return Fail(fmt::format("bad sample rate {}", sampleRate));
    const int bytesPerSample = bits / 8;
    // Accepts only tightly packed samples, as the read loop steps by bytesPerSample: 16-bit stereo
    // must give 4. It also rules out a zero divisor below.
    if (blockAlign != bytesPerSample * channels) return Fail(fmt::format("bad block align {}", blockAlign));

    // An incomplete last frame is dropped: 10 data bytes at 4 per frame give 2 frames.
    const std::size_t frames = dataSize / static_cast<std::size_t>(blockAlign);
    if (frames == 0) return Fail("no samples");
    DecodedAudio out;
    out.channels = channels;
    out.sampleRate = sampleRate;
    out.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = ReadSample(data + i * static_cast<std::size_t>(bytesPerSample), bits, isFloat);
    return AudioDecodeResult{std::move(out), {}};
}

AudioDecodeResult DecodeOgg(std::span<const std::uint8_t> bytes) {
    // stb_vorbis takes the length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Fail("file too large");
    int channels = 0, sampleRate = 0;
    short* output = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &sampleRate, &output);
    // The library allocates the output with malloc, so it must go to free. Taking ownership before
    // the checks releases it on every early return.
    std::unique_ptr<short, decltype(&std::free)> owned(output, &std::free);
    if (frames < 0 || !output) return Fail("not a readable Ogg Vorbis stream");
    if (channels != 1 && channels != 2) return Fail(fmt::format("unsupported channel count {}", channels));
    if (sampleRate <= 0 || sampleRate > kMaxSampleRate) return Fail(fmt::format("bad sample rate {}", sampleRate));
    if (frames == 0) return Fail("no samples");
    DecodedAudio out;
    out.channels = channels;
    out.sampleRate = sampleRate;
    // frames counts samples per channel. Both factors are widened first so the product is not
    // computed in int.
    const auto count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    out.samples.assign(output, output + count);
    return AudioDecodeResult{std::move(out), {}};
}

AudioDecodeResult AudioClips::DecodeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot open file");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Fail("cannot read file");
    std::string ext = path.extension().string();
    // tolower is undefined for negative values, hence the unsigned char. This lets ".WAV" match
    // too.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".wav") return DecodeWav(bytes);
    if (ext == ".ogg") return DecodeOgg(bytes);
    return Fail(fmt::format("unknown audio type {}", ext));
}

AudioClipPtr AudioClips::Get(std::string_view name) {
    auto& s = Index();
    if (auto it = s.answered.find(name); it != s.answered.end()) return it->second;
    AudioClipPtr clip;
    if (auto file = s.files.find(name); file == s.files.end()) {
        Log::Warning("[AudioClips] => Missing clip {}", name);
    } else {
        auto result = DecodeFile(file->second);
        if (result.audio) {
            clip = AudioClip::Create(std::string(name), result.audio->channels, result.audio->sampleRate,
                                     std::move(result.audio->samples));
        } else {
            Log::Error("[AudioClips] => Cannot load clip {} ({}): {}", name, file->second.string(), result.error);
        }
    }
    // Stored even when clip is null, so a failed name is not decoded or logged again until the
    // root changes.
    s.answered.emplace(std::string(name), clip);
    return clip;
}

std::vector<std::string> AudioClips::Names() { return Index().names; }

}  // namespace engine
