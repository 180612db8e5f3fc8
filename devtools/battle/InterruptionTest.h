#pragma once
// B knocks the personage whose turn it is into its ragdoll. Without a battle, or with an
// empty turn order, the key does nothing.
#include "engine/Object.h"

namespace qel::devtools {

class InterruptionTest : public engine::Component {
public:
    void Update() override;
};

}  // namespace qel::devtools
