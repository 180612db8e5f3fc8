/*
 * Fades an item list in and out through a ShowableComponent that Awake finds or adds on the same
 * object. Show and Hide use the reference stored there, so Awake must run first; Active switches
 * the whole object instead.
 */
#include "ui/windows/WindowContent.h"

#include "engine/ui/RectTransform.h"
#include "ui/showable/ShowableComponent.h"

namespace qel {

void WindowContent::Awake() {
    auto* showable = GetComponent<ShowableComponent>();
    if (!showable) showable = gameObject()->AddComponent<ShowableComponent>();
    showable_ = showable;
    contentTransform_ = engine::RectOf(gameObject());
}

void WindowContent::Hide() { showable_->Hide(nullptr, kHideDuration, 0); }

void WindowContent::Show() { showable_->Show(nullptr, kShowDuration); }

void WindowContent::Active(bool active) { gameObject()->SetActive(active); }

void WindowContent::ShowImmediately() { showable_->ShowImmediately(); }

void WindowContent::HideImmediately() { showable_->HideImmediately(); }

}  // namespace qel
