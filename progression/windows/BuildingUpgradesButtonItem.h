#pragma once
// A part of the building upgrades window's scene; it has no behaviour of its own.
#include "engine/Object.h"

namespace qel {

class BuildingUpgradesButtonItem : public engine::Component {};

}  // namespace qel
