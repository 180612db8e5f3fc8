/*
 * Starts one endless yoyo tween on the sprite's alpha, choosing its far end from the alpha found
 * at start.
 */
#include "combat/feedback/FadeSpriteTweenAnimation.h"

#include "engine/render/Renderers.h"
#include "engine/tween/Tween.h"

namespace qel {

void FadeSpriteTweenAnimation::Start() {
    auto* s = sprite.get();
    if (!s) return;
    // With maxValuePercent 0.8, a sprite at alpha 0 rises to 0.8, while one at alpha 1 falls to
    // 0.2.
    const float end = s->tint.a == 0 ? maxValuePercent : 1 - maxValuePercent;
    engine::Ref<engine::SpriteRenderer> ref(s);
    engine::Tweens::To(
        s, [ref] { return ref ? ref->tint.a : 0.0f; },
        [ref](float a) {
            if (auto* r = ref.get()) r->tint.a = a;
        },
        end, duration)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(easeType);
}

}  // namespace qel
