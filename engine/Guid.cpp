/*
 * Makes 16-byte random ids and turns them into text and hash values. NewGuid fills the bytes from
 * the seeded generator if there is one, otherwise from the system, and then overwrites the six
 * fixed bits. SeedGenerator has to run before the ids that are meant to repeat.
 */
#include "engine/Guid.h"

#include "engine/Random.h"
#include "engine/Statics.h"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <optional>
#include <random>

namespace engine {
namespace {
struct GuidState {
    std::optional<SeededRandom> seeded;
};
GuidState& S() { return Global<GuidState>(); }

void FillFromSystem(std::array<std::uint8_t, 16>& out) {
    std::size_t got = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // continues from what it has. Other errors leave the rest to the fallback.
    while (got < out.size()) {
        ssize_t n = ::getrandom(out.data() + got, out.size() - got, 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            break;
        }
    }
    if (got == out.size()) return;
    // Without getrandom (an old kernel) the library's device source still reads the OS.
    std::random_device device;
    for (std::size_t i = got; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(device() & 0xFF);
}
}  // namespace

Guid Guid::NewGuid() {
    Guid g;
    if (auto& seeded = S().seeded) {
        for (auto& b : g.bytes_) b = static_cast<std::uint8_t>(seeded->Next(256));
    } else {
        FillFromSystem(g.bytes_);
    }
    // Keeps the low four bits: 0xAB becomes 0x4B.
    g.bytes_[6] = static_cast<std::uint8_t>((g.bytes_[6] & 0x0F) | 0x40);  // version 4
    // Keeps the low six bits: 0xFF becomes 0xBF.
    g.bytes_[8] = static_cast<std::uint8_t>((g.bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return g;
}

void Guid::SeedGenerator(std::uint32_t seed) { S().seeded.emplace(seed); }

std::string Guid::ToString() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        out[2 * i] = kHex[bytes_[i] >> 4];
        out[2 * i + 1] = kHex[bytes_[i] & 0x0F];
    }
    return out;
}

int Guid::GetHashCode() const {
    std::uint32_t h = 0;
    for (std::size_t w = 0; w < 4; ++w) {
        std::uint32_t word = 0;
        // The first byte is the lowest, whatever the host's byte order: 01 02 00 00 gives 513.
        for (std::size_t b = 0; b < 4; ++b) word |= static_cast<std::uint32_t>(bytes_[4 * w + b]) << (8 * b);
        h ^= word;
    }
    return static_cast<int>(h);
}

}  // namespace engine
