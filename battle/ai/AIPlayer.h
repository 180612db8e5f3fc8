#pragma once
// The AI player, for now only its set-up at battle start: it marks the personages of team 1
// as its own. Driving them comes with the AI itself.
#include "engine/Object.h"

namespace qel {

class AIPlayer : public engine::Component {
public:
    static constexpr int TeamId = 1;
    void Initialization();
};

}  // namespace qel
