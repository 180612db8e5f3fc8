#pragma once
// A marker on the unit window's scene parts; it carries no behaviour.
#include "engine/Object.h"

namespace qel {

class UnitUpgradeItem : public engine::Component {};

}  // namespace qel
