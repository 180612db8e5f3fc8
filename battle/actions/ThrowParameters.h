#pragma once
// One launch, as the slingshot or the AI computed it: the impulse is Direction x Force.
#include "engine/Ref.h"

namespace qel {

struct ThrowParameters {
    engine::Vector3 Direction{0, 0, 0};
    float Force = 0;
    float Angle = 0;
};

}  // namespace qel
