#pragma once
// A small trench level built from the geometry builders: ground, two trenches with their
// walls, a blocking barricade, three personage rigs (one behind the barricade) and a
// charge in the middle. The scene test and the screenshot check play a blast in it.
#include <string>

namespace qel {

class Explosion;

class TrenchTestLevel {
public:
    static constexpr const char* kSceneName = "TrenchTestLevel";
    static void Register();
    // Builds the level into the scene being built (or the active one).
    static void Build();
    // The charge of the level, none before it is built.
    static Explosion* Charge();
};

}  // namespace qel
