/*
 * Gives a window its fades, input blocking and close button by forwarding to a ShowableComponent
 * on the same object. The close button goes through WindowManager, which updates the open stack
 * and then calls back into the window's own CloseWindow.
 */
#include "ui/windows/WindowBase.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void WindowBase::Awake() {
    auto* showable = GetComponent<ShowableComponent>();
    // Every window fades through its own showable; a window built without one gets one.
    if (!showable) showable = gameObject()->AddComponent<ShowableComponent>();
    showableComponent_ = showable;
    if (auto* button = closeButton.get()) {
        // Removing by the same key first keeps a single handler per window even if this runs
        // again.
        button->onClick.Remove(this);
        button->onClick.Add(this, [this] { OnCloseButtonClick(); });
    }
}

void WindowBase::OnDestroy() {
    if (auto* button = closeButton.get()) button->onClick.Remove(this);
    Cleanup();
}

void WindowBase::Initialization(qel::WindowType windowType) {
    if (isInitialized_) return;
    windowType_ = windowType;
    isInitialized_ = true;
}

void WindowBase::OnCloseButtonClick() { WindowManager::CloseWindow(this, false); }

ShowableComponent* WindowBase::showableComponent() const {
    // Until Awake has filled the reference, the component is looked up on the object, so the
    // result can be null.
    if (auto* s = showableComponent_.get()) return s;
    return GetComponent<ShowableComponent>();
}

void WindowBase::Show() {
    // The fade can outlast the window, so its callback holds a Ref and skips OnShowComplete once
    // the window is destroyed.
    engine::Ref<WindowBase> self(this);
    showableComponent()->Show(
        [self] {
            if (auto* w = self.get()) w->OnShowComplete();
        },
        kFadeDuration);
}

void WindowBase::ShowImmediately() { showableComponent()->ShowImmediately(); }

void WindowBase::Hide() { showableComponent()->Hide(nullptr, kFadeDuration, 0); }

void WindowBase::HideImmediately() { showableComponent()->HideImmediately(); }

void WindowBase::Block() { showableComponent()->CanvasGroup()->blocksRaycasts = false; }

void WindowBase::UnBlock() { showableComponent()->CanvasGroup()->blocksRaycasts = true; }

bool WindowBase::IsShow() const {
    auto* s = showableComponent();
    return s && s->IsShow();
}

}  // namespace qel
