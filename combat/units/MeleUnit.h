#pragma once
// A melee battle unit. Thin until battle units are built: a fall only switches it off and on.
#include "engine/Object.h"

namespace qel {

class MeleUnit : public engine::Component {};

}  // namespace qel
