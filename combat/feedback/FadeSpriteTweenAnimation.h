#pragma once
// Pulses a sprite's opacity for ever, back and forth: from invisible up to maxValuePercent,
// or from any other start down to 1 - maxValuePercent. Starts by itself.
#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace engine {
class SpriteRenderer;
}

namespace qel {

class FadeSpriteTweenAnimation : public engine::Component {
public:
    float duration = 1;
    float maxValuePercent = 1;
    engine::Ease easeType = engine::Ease::Linear;
    engine::Ref<engine::SpriteRenderer> sprite;  // set in the scene

    void Start() override;
};

}  // namespace qel
