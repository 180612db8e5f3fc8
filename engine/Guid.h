#pragma once
// Globally unique ids. They come from the operating system's random source, so every
// install draws its own; a run started with a seed draws them from a generator seeded
// with it instead, so that run repeats exactly.
#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Guid {
public:
    // A new random (version 4) id.
    static Guid NewGuid();
    // From here on ids come from a generator seeded with this (the runner's --seed).
    // Engine::ResetAll goes back to the operating system's source.
    static void SeedGenerator(std::uint32_t seed);

    // 32 lower-case hex digits, no separators.
    std::string ToString() const;
    // The four 32-bit words xor-ed together.
    int GetHashCode() const;

    const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }
    bool operator==(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine
