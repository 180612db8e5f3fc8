#pragma once
#include <cstdint>

namespace qel {

// Line searches as Circle does: it has no shape filter of its own.
enum class TriggerZoneType : std::int32_t { Circle = 0, Cone = 1, Line = 2 };

}  // namespace qel
