#pragma once
// Stand-in until the camera utilities land: the additive camera shake explosions trigger.
// Records the strongest strength asked for, as the real one keeps its trauma.
#include "engine/Statics.h"

#include <algorithm>

namespace qel {

class CameraShakeAdditive {
public:
    static void Shake(float strength01) {
        auto& s = engine::Global<State>();
        s.trauma = std::clamp(std::max(s.trauma, strength01), 0.0f, 1.0f);
        s.last = strength01;
        ++s.calls;
    }
    struct State {
        float trauma = 0;
        float last = 0;
        int calls = 0;
    };
    static const State& Recorded() { return engine::Global<State>(); }
};

}  // namespace qel
