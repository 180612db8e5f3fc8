/*
 * Fades the panel's canvas group in and out. IsShow holds the state last asked for, not what the
 * alpha has reached, and a new fade first kills the running one so the two do not fight.
 */
#include "battle/markers/TargetLocationPanel.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITweens.h"

namespace qel {

void TargetLocationPanel::Awake() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

void TargetLocationPanel::Show() {
    if (IsShow) return;
    IsShow = true;
    auto* group = canvasGroup.get();
    if (!group) return;
    engine::Tweens::Kill(group);
    engine::DOFade(group, 1, ShowDuration).SetEase(engine::Ease::Linear).SetUpdate(true);
}

void TargetLocationPanel::Hide() {
    auto* group = canvasGroup.get();
    // A panel that starts out opaque still fades although Show was not called.
    if (!IsShow && (!group || group->alpha <= 0)) return;
    IsShow = false;
    if (!group) return;
    engine::Tweens::Kill(group);
    engine::DOFade(group, 0, HideDuration).SetEase(engine::Ease::Linear).SetUpdate(true);
}

}  // namespace qel
