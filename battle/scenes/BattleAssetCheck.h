#pragma once
// The asset check's look at battle objects: builds every registered template and scene
// and reports, one line each, an explosion-reactive body without a rigid body, an
// explosion whose radius is 0 or less, an object on a layer that has no name, a sound a
// shell, buff or explosion names that is not under Sounds, a trench point off the navigation mesh
// or without a neighbour, and a trench point from which a ray 1 up in a world direction
// meets nothing within 30 (a trench not closed all round).
#include <ostream>

namespace qel {

int CheckBattleObjects(std::ostream& out);
// The battle's data against the registered templates: a personage or building entity whose
// template is not registered, a shell ability whose shell template is not, a build ability
// whose building is missing or has no template. Answers the number of problems.
int CheckBattleTemplateIds(std::ostream& out);

}  // namespace qel
