#pragma once
// What kind of thing stands on a trench point.

namespace qel {

enum class OnTrenchObjectType : int { Personage = 0, Shelter = 1, Buff = 2 };

}  // namespace qel
