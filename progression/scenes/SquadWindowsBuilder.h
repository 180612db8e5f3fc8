#pragma once
// The squad window with its formation panel, the unit window and the details window, and
// the two card templates their outside lists make rows from.
#include "engine/World.h"

namespace qel {

void RegisterSquadTemplates();
void BuildSquadWindows(engine::Transform* windows);

}  // namespace qel
