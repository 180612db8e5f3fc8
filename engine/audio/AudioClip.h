#pragma once
// Decoded sound clips, found by name under the assets folder "Sounds".
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// 16-bit PCM, interleaved, mono or stereo. Immutable once made, so sources share it.
class AudioClip {
public:
    // Nothing when channels is not 1 or 2, the rate is not positive or the samples
    // do not fill whole frames.
    static std::shared_ptr<const AudioClip> Create(std::string name, int channels, int sampleRate,
                                                   std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    double length() const { return length_; }  // seconds
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::int64_t frameCount() const { return frames_; }
    std::span<const std::int16_t> samples() const { return samples_; }

private:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

    std::string name_;
    int channels_;
    int sampleRate_;
    std::int64_t frames_;
    double length_;
    std::vector<std::int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Decoders; an error text on failure. Exposed so the asset check and tests can use them.
struct DecodedAudio {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};
struct AudioDecodeResult {
    std::optional<DecodedAudio> audio;
    std::string error;
};
AudioDecodeResult DecodeWav(std::span<const std::uint8_t> bytes);
AudioDecodeResult DecodeOgg(std::span<const std::uint8_t> bytes);

class AudioClips {
public:
    // The folder under the assets root that holds the clips.
    static constexpr std::string_view Folder = "Sounds";

    // The clip of that name, loaded on first use and kept; nothing when there is no
    // such clip or it cannot be decoded (logged once per name).
    static AudioClipPtr Get(std::string_view name);
    // Every clip name under the folder, in path order; when two files share a name
    // the first one is the one Get loads.
    static std::vector<std::string> Names();
    // Decodes one file (WAV or OGG by extension), named by its file name.
    static AudioDecodeResult DecodeFile(const std::filesystem::path& path);
};

}  // namespace engine
