/*
 * Opens, closes and fills a world-space popup by passing calls on to the parts it references.
 * Opening turns the camera-facing component on and fades the popup in; closing turns it off, fades
 * out and cleans the window. Each reference is tested before use, so a popup that lacks a part
 * skips that step instead of crashing.
 */
#include "shop/promo/RewardAdWorldPromoWindowController.h"

#include "battle/props/AlwaysLookAtCamera.h"
#include "engine/Find.h"
#include "engine/Statics.h"
#include "shop/promo/RewardAdWorldPromoWindow.h"
#include "ui/showable/ShowableComponent.h"

#include <utility>

namespace qel {
namespace {

// The single cached controller, shared by all callers of `Instance`.
struct PromoInstance {
    engine::Ref<RewardAdWorldPromoWindowController> instance;
};
PromoInstance& P() { return engine::Global<PromoInstance>(); }

constexpr float kFade = 0.25f;

}  // namespace

RewardAdWorldPromoWindowController* RewardAdWorldPromoWindowController::Instance() {
    auto& p = P();
    // Looked up again only once the cached one is gone.
    if (!p.instance) p.instance = engine::Find::ObjectOfType<RewardAdWorldPromoWindowController>(true);
    return p.instance.get();
}

// Moves the popup before fading it in, so that it never appears at its previous place. With the
// default offset of {0, 3, 0}, an object at (2, 0, 5) gets its popup at (2, 3, 5).
void RewardAdWorldPromoWindowController::OpenWindowData(engine::Vector3 position) {
    transform()->setPosition(position + offset);
    OpenWindow();
}

void RewardAdWorldPromoWindowController::OpenWindow() {
    if (auto* look = lookAtCamera.get()) look->setEnabled(true);
    if (auto* s = showable.get()) s->Show(kFade);
}

// Besides undoing `OpenWindow`, this calls the window's `Cleanup`, so a caller fills the content
// again for the next opening.
void RewardAdWorldPromoWindowController::CloseWindow() {
    if (auto* look = lookAtCamera.get()) look->setEnabled(false);
    if (auto* s = showable.get()) s->Hide(nullptr, kFade);
    if (auto* w = window.get()) w->Cleanup();
}

// `Show` and `Hide` only fade: the camera-facing component and the window's content stay as they
// were. They don't replace `OpenWindow` and `CloseWindow`.
void RewardAdWorldPromoWindowController::Show() {
    if (auto* s = showable.get()) s->Show(kFade);
}

void RewardAdWorldPromoWindowController::Hide() {
    if (auto* s = showable.get()) s->Hide(nullptr, kFade);
}

// A popup without a showable counts as closed.
bool RewardAdWorldPromoWindowController::IsWindowOpen() const {
    auto* s = showable.get();
    return s && s->IsShow();
}

void RewardAdWorldPromoWindowController::UpdateContent(const std::string& title, const std::string& description,
                                                       const std::optional<Sprite>& sprite, int count) {
    if (auto* w = window.get()) w->UpdateContent(title, description, sprite, count);
}

void RewardAdWorldPromoWindowController::UpdateContent(const std::string& title, const OrderedMap<int, int>& rewards) {
    if (auto* w = window.get()) w->UpdateContent(title, rewards);
}

void RewardAdWorldPromoWindowController::UpdateRewardButton(std::function<void()> onCompleteWatchReward,
                                                            const std::string& adPlacement,
                                                            const std::optional<Sprite>& iconSprite,
                                                            const std::string& buttonTitle, bool oneButton) {
    // The callback is taken by value and moved along, which spares a copy of what it captures.
    // With no window it is dropped without being run.
    if (auto* w = window.get())
        w->UpdateRewardButton(std::move(onCompleteWatchReward), adPlacement, iconSprite, buttonTitle, oneButton);
}

void RewardAdWorldPromoWindowController::UpdateFreeButton(std::function<void()> action, const std::string& title) {
    if (auto* w = window.get()) w->UpdateFreeButton(std::move(action), title);
}

void RewardAdWorldPromoWindowController::UpdateDescriptionButton(const std::string& title) {
    if (auto* w = window.get()) w->UpdateDescriptionButton(title);
}

void RewardAdWorldPromoWindowController::UpdatePurchaseButton(std::function<void()> action, const Cost& cost) {
    if (auto* w = window.get()) w->UpdatePurchaseButton(std::move(action), cost);
}

}  // namespace qel
