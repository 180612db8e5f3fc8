#pragma once
// The type that casts another spell. It has no handler in the table: applying it creates
// nothing, and a spell led by it has no target.
#include "combat/effects/EffectManagerBase.h"

namespace qel {

class CastSpellEffect : public EffectManagerBase {};

}  // namespace qel
