#pragma once
// The scene's marker for auras; it holds no state of its own.
#include "engine/Object.h"

namespace qel {

class AuraManager : public engine::Component {};

}  // namespace qel
