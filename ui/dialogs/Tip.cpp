/*
 * Pops up a short status label by scaling it from nothing to slightly past full size, back to full
 * size, and later down to nothing. A new request kills the running animation and starts from zero
 * scale.
 */
#include "ui/dialogs/Tip.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#if QEL_DEVTOOLS
#include "engine/platform/Input.h"
#endif

namespace qel {

void Tip::Show(TipType tipType, engine::Vector3 position) {
    transform()->setPosition(position);
    Show(tipType);
}

void Tip::Show(TipType tipType) {
    auto* t = transform();
    engine::Tweens::Kill(t);
    t->setLocalScale({0, 0, 0});
    if (auto* label = text.get()) {
        auto it = TipText.find(tipType);
        label->text = it != TipText.end() ? it->second : std::string();
    }
    auto scale = [t](float to, float duration) { return engine::DOScale(t, to, duration).SetEase(engine::Ease::Linear); };
    constexpr float kHold = 0.05f, kGrow = 0.3f, kSettle = 0.15f, kShrink = 0.2f;
    // The shrink is placed by time, not appended: with showTime 1.5 it starts at 0.05 + 0.3 + 1.5
    // = 1.85 s and ends at 2.05 s, so showTime includes the settle.
    engine::Tweens::Sequence()
        .Append(scale(0, kHold))
        .Append(scale(1.2f, kGrow))
        .Append(scale(1, kSettle))
        .Insert(kHold + kGrow + showTime, scale(0, kShrink))
        .SetUpdate(true)
        .SetTarget(t)
        .SetLink(gameObject());
}

#if QEL_DEVTOOLS
void Tip::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::J)) Show(TipType::NoInternet);
}
#endif

}  // namespace qel
