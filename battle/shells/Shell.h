#pragma once
// Stand-in until the shells land: what a struck personage reads of a shell.
#include "engine/Object.h"

namespace qel {

class Shell : public engine::Component {
public:
    // The shell the personage threw itself, as opposed to a sub-shell.
    bool IsMainShell = true;
};

}  // namespace qel
