#pragma once
// The asset check's look at battle objects: builds every registered template and scene
// and reports, one line each, an explosion-reactive body without a rigid body, an
// explosion whose radius is 0 or less, and an object on a layer that has no name.
#include <ostream>

namespace qel {

int CheckBattleObjects(std::ostream& out);

}  // namespace qel
