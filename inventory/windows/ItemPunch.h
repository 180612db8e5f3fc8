#pragma once
// The short punch every inventory view plays on a changed number or badge: back to scale 1,
// then a 0.2 punch over 0.2 s.
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace qel {

class ItemPunch {
public:
    static constexpr float kPunch = 0.2f;
    static constexpr float kDuration = 0.2f;

    static void Play(engine::Transform* t) {
        if (!t) return;
        engine::Tweens::Kill(t);
        t->setLocalScale({1, 1, 1});
        engine::DOPunchScale(t, {kPunch, kPunch, kPunch}, kDuration, 10, 1);
    }
};

}  // namespace qel
