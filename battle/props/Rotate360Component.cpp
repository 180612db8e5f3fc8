/*
 * Runs one endless rotation tween, started by Start the first time and by OnEnable afterwards, and
 * killed on disable.
 */
#include "battle/props/Rotate360Component.h"

#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace qel {

void Rotate360Component::Start() { Spin(); }
void Rotate360Component::OnEnable() {
    // The first enable comes before Start, which spins it.
    if (started()) Spin();
}

void Rotate360Component::Spin() {
    auto* t = transform();
    // A tween still running would fight the new one over the same rotation.
    engine::Tweens::Kill(t);
    t->setLocalEulerAngles({0, 0, 0});
    // FastBeyond360 keeps the full 360 degrees from being shortened to no turn, and linear easing
    // avoids a slowdown where loops meet.
    engine::DOLocalRotate(t, rotationAxis * 360.0f, rotationSpeed, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void Rotate360Component::OnDisable() { engine::Tweens::Kill(transform()); }

}  // namespace qel
