#pragma once
// A unit's spell caster. Thin until spells are built: Health only finds and hands it out.
#include "engine/Object.h"

namespace qel {

class SpellCaster : public engine::Component {};

}  // namespace qel
