#pragma once
// An autonomous battle unit's state. Thin until battle units are built: the target search
// reads only its state to put fighting units first.
#include "engine/Event.h"
#include "engine/Object.h"

namespace qel {

enum class BattleUnitState : int { None = 0, Battle = 1, Idle = 2 };

class BattleUnitBase : public engine::Component {
public:
    BattleUnitState CurrentUnitState() const { return state_; }
    void SetState(BattleUnitState state) {
        state_ = state;
        OnSetState.Invoke(state);
    }
    engine::Event<BattleUnitState> OnSetState;

private:
    BattleUnitState state_ = BattleUnitState::None;
};

}  // namespace qel
