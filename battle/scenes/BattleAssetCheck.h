#pragma once
// The asset check's look at battle objects: builds every registered template and scene
// and reports, one line each, an explosion-reactive body without a rigid body, an
// explosion whose radius is 0 or less, an object on a layer that has no name, and a trench
// point off the navigation mesh or without a neighbour.
#include <ostream>

namespace qel {

int CheckBattleObjects(std::ostream& out);

}  // namespace qel
