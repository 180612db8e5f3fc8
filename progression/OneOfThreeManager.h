#pragma once
// The reward chest; only the event the core services listen to so far.
#include "engine/Event.h"

namespace qel {

class OneOfThreeManager {
public:
    // (key of the chest's next win reward, 0 when none), after the chest's rewards were granted.
    static engine::Event<int>& OnOneOfThreeRewardsClaim();
};

}  // namespace qel
