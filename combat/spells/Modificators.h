#pragma once
// The spell modifier set a unit's sources use. Thin until spells are built: damage sources
// only hand it on.
#include "engine/Object.h"

namespace qel {

class Modificators : public engine::Component {};

}  // namespace qel
