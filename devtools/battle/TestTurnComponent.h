#pragma once
// Hands turns to personages by hand: 2 s after it first runs, the component on the first
// team-0 personage takes the turn; GetTurn ends the previous holder's turn first.
#include "engine/Object.h"
#include "engine/Routine.h"

namespace qel {
class InGamePersonage;
}

namespace qel::devtools {

class TestTurnComponent : public engine::Component {
public:
    static constexpr float kStartDelay = 2;

    // The personage holding the test turn; none when it is gone.
    static InGamePersonage* PreviousTurner();

    void GetTurn();

    void Start() override;

private:
    engine::Routine TakeFirstTurn();
};

}  // namespace qel::devtools
