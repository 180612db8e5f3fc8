/*
 * Shows and hides the battle HUD as levels start and finish and as full-size windows open and
 * close. Awake finds or adds the ShowableComponent that Show and Hide work through, then
 * subscribes to the level and window events. Instance caches the scene's HUD in global state, and
 * the window handlers compare themselves with it, so only that one reacts to windows.
 */
#include "battle/hud/HUDComponent.h"

#include "battle/flow/InGameManager.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/windows/WindowManager.h"

namespace qel {
namespace {
struct HUDState {
    engine::Ref<HUDComponent> instance;
};
HUDState& S() { return engine::Global<HUDState>(); }
}  // namespace

HUDComponent* HUDComponent::Instance() {
    auto& s = S();
    if (!s.instance) s.instance = engine::Find::ObjectOfType<HUDComponent>();
    return s.instance.get();
}

void HUDComponent::Awake() {
    auto* showable = GetComponent<ShowableComponent>();
    // Show and Hide do nothing without a showable, so one is added when the scene object lacks it.
    if (!showable) showable = gameObject()->AddComponent<ShowableComponent>();
    showable_ = showable;
    // Must follow the assignment of showable_, or the HUD would not start hidden.
    Hide();
    if (auto* toggle = turnButtonTest.get()) {
        toggle->onClick.Remove(this);
        toggle->onClick.Add(this, [this] { ToggleDrawDragRadius(); });
    }
    DrawDragRadius = false;
    if (auto* check = turnButtonTestCheck.get()) check->SetActive(false);
    InGameManager::OnStartLevel().Remove(this);
    InGameManager::OnStartLevel().Add(this, [this] { Show(); });
    InGameManager::OnFinishLevel().Remove(this);
    InGameManager::OnFinishLevel().Add(this, [this] { Hide(); });
    // The scene's one HUD answers; a second one stays as it is.
    WindowManager::OnOpenWindow().Add(this, [this](WindowType type) {
        if (Instance() == this && WindowManager::IsFullSizeWindow(type)) Hide();
    });
    WindowManager::OnCloseWindow().Add(this, [this](WindowType type) {
        if (Instance() != this || !WindowManager::IsFullSizeWindow(type)) return;
        auto* top = WindowManager::GetCurrentWindow();
        // Closing one full-size window may uncover another: with two stacked, closing the upper
        // keeps the HUD hidden and closing the lower brings it back. This relies on
        // GetCurrentWindow reporting what is left after the close.
        if (!top || !WindowManager::IsFullSizeWindow(top->windowType())) Show();
    });
}

void HUDComponent::ToggleDrawDragRadius() {
    DrawDragRadius = !DrawDragRadius;
    if (auto* check = turnButtonTestCheck.get()) check->SetActive(DrawDragRadius);
}

void HUDComponent::OnDestroy() {
    InGameManager::OnStartLevel().Remove(this);
    InGameManager::OnFinishLevel().Remove(this);
    WindowManager::OnOpenWindow().Remove(this);
    WindowManager::OnCloseWindow().Remove(this);
    if (auto* toggle = turnButtonTest.get()) toggle->onClick.Remove(this);
}

ShowableComponent* HUDComponent::showable() const { return showable_.get(); }

void HUDComponent::Show() {
    if (auto* s = showable_.get()) s->Show(nullptr, kFadeDuration);
}

void HUDComponent::Hide() {
    if (auto* s = showable_.get()) s->Hide(nullptr, kFadeDuration, 0);
}

// Switches the fade's object on at once, without a tween and without involving the separate fade
// showable.
void HUDComponent::ShowFade() {
    if (auto* group = fadeImage.get()) group->gameObject()->SetActive(true);
}

void HUDComponent::HideFade() {
    if (auto* group = fadeImage.get()) group->gameObject()->SetActive(false);
}

}  // namespace qel
