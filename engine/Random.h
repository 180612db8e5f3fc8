#pragma once
// The global random generator (seeded once per run, reseeded by tests) and a separate
// seeded generator type for code that creates its own.
#include <glm/glm.hpp>

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    static std::uint32_t Seed();
    // Whole numbers: the top is excluded; an empty range gives min.
    static int Range(int min, int max);
    // Floats: both ends included.
    static float Range(float min, float max);
    static float value();  // [0, 1]
    static glm::vec2 insideUnitCircle();
    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();
    static void Reset();
};

class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed);
    SeededRandom();  // seeded from the global generator
    int Next();              // [0, INT_MAX)
    int Next(int maxExclusive);
    int Next(int min, int maxExclusive);
    double NextDouble();     // [0, 1)

private:
    std::mt19937 gen_;
};

}  // namespace engine
