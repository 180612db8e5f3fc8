#pragma once
// The player's squad; only the change event the core services listen to so far.
#include "engine/Event.h"

namespace qel {

class SquadSaveManager {
public:
    // (newId, wasId), after a squad slot changed.
    static engine::Event<int, int>& OnUpdateSquad();
};

}  // namespace qel
