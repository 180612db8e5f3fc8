#pragma once
// Style records keep colours as bytes; the interface draws with engine colours.
#include "core/data/DataTypes.h"
#include "engine/Color.h"

namespace qel {

inline engine::Color ToEngineColor(const Color32& c) { return engine::Color(engine::Color32(c.r, c.g, c.b, c.a)); }

}  // namespace qel
