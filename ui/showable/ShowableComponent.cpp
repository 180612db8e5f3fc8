/*
 * Fades a panel by tweening the alpha of its canvas group and switches the group's input along
 * with it. isShow_ holds the wanted state and flips at once while alpha catches up, so the show
 * guards test the flag alone and the hide guards test alpha as well. The immediate variants kill
 * running tweens before setting alpha, since a live fade would keep writing over it.
 */
#include "ui/showable/ShowableComponent.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITweens.h"

#include <utility>

namespace qel {

void ShowableComponent::Awake() { FindGroup(); }

// Fills the mutable cache on first need, so CanvasGroup() also works before Awake has run.
void ShowableComponent::FindGroup() const {
    if (!canvasGroup_ && gameObject()) {
        canvasGroup_ = gameObject()->GetComponent<engine::CanvasGroup>();
        // A panel built without a group still needs one to fade.
        if (!canvasGroup_) canvasGroup_ = gameObject()->AddComponent<engine::CanvasGroup>();
    }
}

engine::CanvasGroup* ShowableComponent::CanvasGroup() const {
    FindGroup();
    return canvasGroup_;
}

void ShowableComponent::KillTweens() { engine::Tweens::Kill(CanvasGroup()); }

void ShowableComponent::SetInput(bool on) {
    auto* g = CanvasGroup();
    g->setInteractable(on);
    g->blocksRaycasts = on;
}

void ShowableComponent::Show() { Show(nullptr, kDefaultDuration); }

void ShowableComponent::Show(float duration) { Show(nullptr, duration); }

void ShowableComponent::Show(std::function<void()> onComplete, float duration) {
    // A panel already marked as shown returns here without calling onComplete.
    if (isShow_) return;
    isShow_ = true;
    KillTweens();
    auto tween = engine::DOFade(CanvasGroup(), 1.0f, duration).SetEase(engine::Ease::Linear).SetUpdate(true);
    if (onComplete) tween.OnComplete(std::move(onComplete));
    SetInput(true);
}

void ShowableComponent::ShowImmediately() {
    if (isShow_) return;
    isShow_ = true;
    KillTweens();
    CanvasGroup()->alpha = 1;
    SetInput(true);
}

void ShowableComponent::Hide(std::function<void()> onComplete, float duration, float delay) {
    // Both conditions are needed: a panel never shown but still opaque, or one halfway through a
    // fade, has alpha above 0 and must still be hidden.
    if (!isShow_ && CanvasGroup()->alpha <= 0) return;
    isShow_ = false;
    const bool immediateInputOff = delay == 0;
    // Without a delay input stops before the fade starts; with one the panel stays usable until
    // the completion callback switches input off.
    if (immediateInputOff) {
        KillTweens();
        SetInput(false);
    }
    auto tween = engine::DOFade(CanvasGroup(), 0.0f, duration).SetEase(engine::Ease::Linear).SetUpdate(true);
    if (!immediateInputOff) tween.SetDelay(delay);
    // The tween dies with the group, so the group is alive whenever this runs.
    tween.OnComplete([group = CanvasGroup(), immediateInputOff, onComplete = std::move(onComplete)] {
        if (!immediateInputOff) {
            group->setInteractable(false);
            group->blocksRaycasts = false;
        }
        if (onComplete) onComplete();
    });
}

void ShowableComponent::Hide(float delay) { Hide(nullptr, kDefaultDuration, delay); }

void ShowableComponent::HideImmediately() {
    if (!isShow_ && CanvasGroup()->alpha <= 0) return;
    isShow_ = false;
    KillTweens();
    CanvasGroup()->alpha = 0;
    SetInput(false);
}

}  // namespace qel
