/*
 * Draws random numbers from Mersenne Twister generators: one shared by the static calls, and one
 * inside each SeededRandom. Integer draws scale a raw output through Below, while the float,
 * circle and sphere draws build on value(). Every draw advances its generator, so results depend
 * on the seed and on the order of calls.
 */
#include "engine/Random.h"

#include <climits>
#include <cmath>

namespace engine {
namespace {
struct RandomState {
    std::uint32_t seed = 0;
    std::mt19937 gen{0};
};
RandomState& S() {
    static RandomState s;
    return s;
}
// Scales 32 random bits into [0, range) without the modulo's cost.
std::uint32_t Below(std::mt19937& g, std::uint32_t range) {
    // The 64-bit product cannot overflow. With range 10, a draw of 2147483648 gives 5 and the
    // largest draw gives 9.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(g()) * range) >> 32);
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    S().seed = seed;
    S().gen.seed(seed);
}
std::uint32_t Random::Seed() { return S().seed; }
int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracted in 64 bits because the span can exceed int: INT_MIN to INT_MAX is 4294967295,
    // which still fits the unsigned range.
    auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(S().gen, range)));
}
float Random::Range(float min, float max) { return min + (max - min) * value(); }
float Random::value() { return static_cast<float>(static_cast<double>(S().gen()) / 4294967295.0); }
glm::vec2 Random::insideUnitCircle() {
    // Points in the square's corners are redrawn, so the number of draws used varies.
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float l = glm::length(p);
        // A point too near the centre is redrawn, which keeps the division away from zero.
        if (l > 1e-4f) return p / l;
    }
}
void Random::Reset() { InitState(0); }

SeededRandom::SeededRandom(std::uint32_t seed) : gen_(seed) {}
SeededRandom::SeededRandom() : gen_(static_cast<std::uint32_t>(Random::Range(0, INT_MAX))) {}
int SeededRandom::Next() { return static_cast<int>(Below(gen_, static_cast<std::uint32_t>(INT_MAX))); }
int SeededRandom::Next(int maxExclusive) { return maxExclusive <= 0 ? 0 : static_cast<int>(Below(gen_, static_cast<std::uint32_t>(maxExclusive))); }
int SeededRandom::Next(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(gen_, range)));
}
// Keeps the top 27 bits, so the largest result stays just below 1.
double SeededRandom::NextDouble() { return static_cast<double>(gen_() >> 5) / static_cast<double>(1u << 27); }

}  // namespace engine
