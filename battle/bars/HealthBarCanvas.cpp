/*
 * Shows a current value against a maximum as a rounded number and an easing fill, and turns the
 * canvas with the camera in the late update. SetMaxValue refills the bar without showing it, while
 * UpdateValue shows it once the value is below the maximum; getting back to full does not hide it.
 */
#include "battle/bars/HealthBarCanvas.h"

#include "engine/Format.h"
#include "engine/Transform.h"
#include "engine/platform/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"
#include "ui/showable/ShowableComponent.h"

#include <fmt/format.h>

namespace qel {

void HealthBarCanvas::Start() { mainCamera_ = engine::Camera::main(); }

void HealthBarCanvas::LateUpdate() {
    auto* camera = mainCamera_.get();
    if (!camera) return;
    // Flat to the screen: facing back along the camera's view, with the camera's up.
    const auto* view = camera->transform();
    // Looks along the view and not at the camera, so bars at the screen's edge stay parallel to
    // it.
    transform()->LookAt(transform()->position() + view->forward(), view->up());
}

float HealthBarCanvas::FillShare() const { return maxValue > 0 ? currentValue / maxValue : 0; }

void HealthBarCanvas::SetMaxValue(float v) {
    currentValue = maxValue = v;
    SetCount(v);
    AnimateFill();
}

void HealthBarCanvas::UpdateValue(float v) {
    currentValue = v;
    if (v < maxValue || alwaysShow) Show();
    SetCount(v);
    AnimateFill();
}

// Halves go to the even number: 2.5 shows 2, 3.5 shows 4.
void HealthBarCanvas::SetCount(float v) {
    if (auto* text = countText.get())
        text->text = fmt::format("{0}", static_cast<long long>(engine::Format::RoundHalfToEven(v)));
}

void HealthBarCanvas::AnimateFill() {
    auto* fill = fillImage.get();
    if (!fill) return;
    // Quick changes in a row would otherwise leave several tweens pulling at one fill.
    engine::Tweens::Kill(fill);
    engine::DOFillAmount(fill, FillShare(), FillDuration).SetEase(engine::Ease::Linear).SetUpdate(true);
}

void HealthBarCanvas::Show() {
    if (auto* s = showable.get()) s->Show();
}

void HealthBarCanvas::Hide(float delay, bool onDeath) {
    if (alwaysShow && !onDeath) return;
    if (auto* s = showable.get()) s->Hide(nullptr, HideDuration, delay);
}

}  // namespace qel
