/*
 * Shows a value against its maximum and scales the bar in and out. UpdateValue stores the value,
 * brings up a hidden bar and starts the fill after a short delay. LateUpdate hides the bar after
 * three seconds without an update and keeps it turned while it is visible. The hidden flag is set
 * only when the shrinking ends, or at once if there is no bar object.
 */
#include "combat/views/HealthBar.h"

#include "engine/Time.h"
#include "engine/platform/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>

namespace qel {

float HealthBar::Ratio() const {
    // With no maximum set the bar counts as empty, which avoids a division by zero.
    if (maxValue_ == 0) return 0;
    return std::clamp(currentValue_ / maxValue_, 0.0f, 1.0f);
}

void HealthBar::SetMaxValue(float val) {
    currentValue_ = maxValue_ = val;
    AnimatedChange();
}

void HealthBar::UpdateValue(float val) {
    currentValue_ = val;
    // A full value does not bring up a hidden bar.
    if (val < maxValue_) Show(0);
    currentUpdateTime_ = 3;
    // Each update restarts the delay, so two updates 0.01 s apart lead to one animation, with the
    // later value.
    animatedChangeDelay_.Cancel();
    animatedChangeDelay_ = {};
    engine::Ref<HealthBar> self(this);
    animatedChangeDelay_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [self] {
            if (auto* b = self.get()) b->AnimatedChange();
        },
        0.015f));
}

void HealthBar::AnimatedChange() {
    if (auto* t = hpCountText.get()) t->text = std::to_string(static_cast<long long>(currentValue_));
    auto* fill = fillTransform.get();
    if (!fill) return;
    auto* ft = fill->transform();
    // Kills by target, which is why the scale tween below, built from plain lambdas, has to name
    // ft as its target.
    engine::Tweens::Kill(ft);
    const float ratio = Ratio();
    // A ratio of 0.25 moves the fill to x = -0.75 and scales its y to 0.25; a full bar sits at 0
    // with scale 1.
    engine::DOLocalMoveX(ft, ratio - 1, 0.1f).SetEase(engine::Ease::Linear);
    engine::Tweens::To(
        [ft] { return ft->localScale().y; },
        [ft](float y) {
            auto s = ft->localScale();
            s.y = y;
            ft->setLocalScale(s);
        },
        ratio, 0.1f)
        .SetEase(engine::Ease::Linear)
        .SetTarget(ft)
        .SetLink(fill);
}

void HealthBar::Show(float delay) {
    if (!hided_) return;
    hided_ = false;
    auto* bar = barParent.get();
    if (!bar) return;
    auto* bt = bar->transform();
    engine::Tweens::Kill(bt);
    bar->SetActive(true);
    auto seq = engine::Tweens::Sequence();
    seq.AppendInterval(delay);
    seq.Append(engine::DOScale(bt, 1.2f, 0.4f).SetEase(engine::Ease::Linear));
    seq.Append(engine::DOScale(bt, 1.0f, 0.2f));
    seq.SetTarget(bt).SetLink(bar);
}

void HealthBar::Hide(float delay, bool onDeath) {
    // A death hides the bar even when ignoreHide is set.
    if (ignoreHide && !onDeath) return;
    auto* bar = barParent.get();
    if (!bar) {
        hided_ = true;
        return;
    }
    auto* bt = bar->transform();
    engine::Tweens::Kill(bt);
    engine::Ref<HealthBar> self(this);
    engine::Ref<engine::GameObject> barRef(bar);
    auto seq = engine::Tweens::Sequence();
    seq.AppendInterval(delay);
    seq.Append(engine::DOScale(bt, 1.2f, 0.2f).SetEase(engine::Ease::Linear));
    seq.Append(engine::DOScale(bt, 0.0f, 0.4f));
    seq.SetTarget(bt).SetLink(bar).OnComplete([self, barRef] {
        if (auto* b = barRef.get()) b->SetActive(false);
        if (auto* h = self.get()) h->hided_ = true;
    });
}

void HealthBar::LateUpdate() {
    currentUpdateTime_ -= engine::Time::deltaTime();
    auto* bar = barParent.get();
    if (currentUpdateTime_ <= 0 && bar && bar->activeSelf()) {
        Hide(0.5f, false);
        // Restarting the count keeps Hide from being called again every frame. The hide takes 0.5
        // + 0.2 + 0.4 = 1.1 s, so the bar is inactive before the 3 s are over.
        currentUpdateTime_ = 3;
    }
    if (hided_) return;
    if (auto* cam = engine::Camera::main()) {
        auto* t = transform();
        t->LookAt(cam->transform()->position());
        auto e = t->eulerAngles();
        // The tilt towards the camera is kept, and only the heading is replaced by the fixed one.
        t->setEulerAngles({e.x, -180.0f, e.z});
    }
}

void HealthBar::OnDestroy() { animatedChangeDelay_.Cancel(); }

}  // namespace qel
