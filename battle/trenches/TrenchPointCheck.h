#pragma once
// The asset check's rules for trench points in a built level scene: every point must lie
// within MaxOffMesh of the navigation mesh (walkers arrive within 0.5 of a point, so one
// farther off could never be reached) and have a neighbour a step away.
#include "engine/Object.h"

#include <ostream>
#include <string>

namespace qel {

class TrenchPointCheck {
public:
    static constexpr float MaxOffMesh = 0.25f;
    // Sets up the built scene's trenches and writes one line per problem; answers their
    // number. The battle asset check runs it on every scene it builds.
    static int Check(engine::Scene scene, std::ostream& out);
};

}  // namespace qel
