/*
 * Shows a value as a coloured fill and a number. Start reads the fill's width and picks the colour
 * from the parent's Health. UpdateValue shows the container at once but leaves fill and number to
 * AnimatedChange after a short delay, while SetMaxValue updates them directly. LateUpdate runs the
 * hide timer and turns a visible bar to the camera.
 */
#include "combat/views/HealthBarColor.h"

#include "combat/health/Health.h"
#include "engine/Time.h"
#include "engine/platform/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

namespace qel {
namespace {
// Rounding up shows 0.2 as 1, so a unit with a little health left never reads 0.
std::string Ceiled(float v) { return std::to_string(static_cast<long long>(std::ceil(v))); }
}  // namespace

void HealthBarColor::Start() {
    if (auto* fill = fillImage.get()) healthBarWidth_ = fill->size.x;
    auto* parent = transform()->parent();
    // Health is looked for on the direct parent only; without it the fill keeps its tint.
    Health* health = parent ? parent->gameObject()->GetComponent<Health>() : nullptr;
    if (health)
        if (auto* fill = fillImage.get())
            fill->tint = health->HealthType() == HealthType::Enemy ? EnemyColor : PlayerColor;
}

float HealthBarColor::Ratio() const {
    // A bar whose maximum is 0 (a unit not set up yet) shows empty, not a division by zero.
    if (maxValue_ == 0) return 0;
    return std::clamp(currentValue_ / maxValue_, 0.0f, 1.0f);
}

void HealthBarColor::SetMaxValue(float val) {
    currentValue_ = maxValue_ = val;
    if (auto* t = countText.get()) t->text = Ceiled(val);
    AnimatedChange();
}

void HealthBarColor::UpdateValue(float val) {
    currentValue_ = val;
    // With alwaysShow even a full value brings the bar up.
    if (val < maxValue_ || alwaysShow) Show();
    currentUpdateTime_ = kAutoHideSeconds;
    // Every update starts the hide time afresh and replaces a pending animation, so a quick series
    // animates once, to the last value.
    animatedChangeDelay_.Cancel();
    animatedChangeDelay_ = {};
    engine::Ref<HealthBarColor> self(this);
    animatedChangeDelay_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [self] {
            if (auto* b = self.get()) b->AnimatedChange();
        },
        kAnimationDelay));
}

void HealthBarColor::AnimatedChange() {
    const float ratio = Ratio();
    if (auto* fill = fillImage.get()) {
        auto* ft = fill->transform();
        fillMove_.Kill();
        fillScale_.Kill();
        // Scaling works about the centre, so the fill also moves by half the lost width to keep
        // its left edge in place. With a width of 2 and a ratio of 0.25 it moves to -0.75 and is
        // 0.5 wide, reaching from -1 to -0.5.
        fillMove_ = engine::DOLocalMoveX(ft, (ratio - 1) * healthBarWidth_ * 0.5f, kFillSeconds).SetEase(engine::Ease::Linear);
        fillScale_ = engine::Tweens::To(
            [ft] { return ft->localScale().x; },
            [ft](float x) {
                auto s = ft->localScale();
                s.x = x;
                ft->setLocalScale(s);
            },
            ratio, kFillSeconds)
            .SetEase(engine::Ease::Linear)
            .SetTarget(ft)
            .SetLink(ft->gameObject());
    }
    if (auto* t = countText.get()) t->text = Ceiled(currentValue_);
}

void HealthBarColor::Show() {
    if (auto* c = container.get()) c->SetActive(true);
}

void HealthBarColor::Hide(float /*delay*/, bool onDeath) {
    // alwaysShow gives way only to a death. The bar disappears at once, whatever the delay.
    if (alwaysShow && !onDeath) return;
    if (auto* c = container.get()) c->SetActive(false);
}

void HealthBarColor::LateUpdate() {
    currentUpdateTime_ -= engine::Time::deltaTime();
    auto* c = container.get();
    if (currentUpdateTime_ <= 0) {
        if (autoHide && c && c->activeSelf()) Hide(0, false);
        // The timer restarts even when nothing was hidden, so it also keeps cycling without
        // autoHide.
        currentUpdateTime_ = kAutoHideSeconds;
    }
    if (!c || !c->activeSelf()) return;
    if (auto* cam = engine::Camera::main()) {
        auto camRot = cam->transform()->rotation();
        auto* t = transform();
        // The direction comes from the camera's rotation alone, not its position, so all bars
        // stand parallel wherever their units are.
        t->LookAt(t->position() + camRot * engine::Vector3(0, 0, -1), camRot * engine::Vector3(0, 1, 0));
    }
}

// Drops an animation still waiting for its delay.
void HealthBarColor::OnDestroy() { animatedChangeDelay_.Cancel(); }

}  // namespace qel
