/*
 * Runs one endless coroutine that waits, puts the sprite back to its rest pose and punches it. The
 * isAnimationNow_ flag makes start and stop idempotent, and the routine handle lets stop end the
 * loop.
 */
#include "combat/feedback/ExclamationAnimation.h"

#include "engine/Random.h"
#include "engine/tween/Tween.h"

namespace qel {

void ExclamationAnimation::StartAnimation() {
    if (isAnimationNow_) return;
    isAnimationNow_ = true;
    if (auto* s = sprite.get()) s->SetActive(true);
    StopCoroutine(routine_);
    routine_ = StartCoroutine(Animate(this));
}

void ExclamationAnimation::StopAnimation() {
    if (!isAnimationNow_) return;
    isAnimationNow_ = false;
    if (auto* s = sprite.get()) s->SetActive(false);
    StopCoroutine(routine_);
}

engine::Routine ExclamationAnimation::Animate(ExclamationAnimation* self) {
    for (;;) {
        co_await engine::WaitForSeconds(engine::Random::Range(1, 3));
        // The sprite is fetched anew after each wait because it may be gone by then; the loop then
        // skips the punch and waits again.
        auto* s = self->sprite.get();
        if (!s) continue;
        engine::Transform* t = s->transform();
        // Resetting scale and rotation first keeps leftovers of an earlier punch from building up.
        t->setLocalScale({1, 1, 1});
        t->setLocalRotation(engine::Quaternion(1, 0, 0, 0));
        const float x = engine::Random::Range(-0.15f, 0.15f);
        const float y = engine::Random::Range(-0.15f, 0.15f);
        const float z = engine::Random::Range(-0.15f, 0.15f);
        engine::DOPunchScale(t, {x, y, z}, PUNCH_TIME, VIBRATO, ELASTICITY);
        const float tilt = static_cast<float>(engine::Random::Range(-7, 7));
        engine::DOPunchRotation(t, {tilt, 0, 0}, PUNCH_TIME, VIBRATO, ELASTICITY);
        ++self->punches_;
    }
}

}  // namespace qel
