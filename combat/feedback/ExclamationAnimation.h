#pragma once
// A bobbing exclamation mark: shown and punched in scale and tilt every 1 or 2 s until
// stopped. Bound to scene events; a second start while it animates does nothing.
#include "engine/Object.h"
#include "engine/Routine.h"

namespace qel {

class ExclamationAnimation : public engine::Component {
public:
    static constexpr float PUNCH_TIME = 0.5f;
    static constexpr int VIBRATO = 10;
    static constexpr float ELASTICITY = 0.8f;

    engine::Ref<engine::GameObject> sprite;  // set in the scene

    void StartAnimation();
    void StopAnimation();
    bool IsAnimationNow() const { return isAnimationNow_; }
    int Punches() const { return punches_; }

private:
    static engine::Routine Animate(ExclamationAnimation* self);

    bool isAnimationNow_ = false;
    int punches_ = 0;
    engine::RoutineHandle routine_;
};

}  // namespace qel
