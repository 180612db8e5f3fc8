#pragma once
// A marker the level scene carries for its shells; it holds nothing.
#include "engine/Object.h"

namespace qel {

class ShellManager : public engine::Component {};

}  // namespace qel
