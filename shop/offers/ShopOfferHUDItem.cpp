/*
 * Drives one offer icon through its show. UpdateItem dresses it and subscribes it to the second
 * tick; each tick recomputes the time left from the manager's stored start time, so missed ticks
 * cause no drift. At 0 the icon unsubscribes and asks the manager to drop the offer, which leads
 * back to Release for the icon it has on record.
 */
#include "shop/offers/ShopOfferHUDItem.h"

#include "core/flow/UnixTime.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/text/TextFormater.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "shop/ShopWindowManager.h"
#include "shop/offers/ShopOfferWindowManager.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/styles/WindowColors.h"

namespace qel {
namespace {
// A default-made colour stands for "not set": Tint and the timer text then keep the colour they
// already have.
bool IsClear(const Color32& c) { return c == Color32{}; }
void Tint(engine::Image* image, const Color32& c) {
    if (image && !IsClear(c)) image->color = ToEngineColor(c);
}
}  // namespace

void ShopOfferHUDItem::Awake() {
    if (auto* b = button.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnItemButtonClick(); });
    }
}

void ShopOfferHUDItem::OnDestroy() { FrameUpdateEvent::OnSecondTick.Remove(this); }

void ShopOfferHUDItem::UpdateItem(const std::string& productId, const std::string& sprite, const Color32& backColor,
                                  const Color32& textColor, float showTime) {
    currProductId = productId;
    currShowTime = showTime;
    if (auto* icon = iconImage.get(); icon && !sprite.empty()) icon->sprite = sprite;
    Tint(backImage.get(), backColor);
    Tint(backAuraImage.get(), backColor);
    Tint(timerBackImage.get(), backColor);
    if (auto* t = timerText.get(); t && !IsClear(textColor)) t->color = ToEngineColor(textColor);
    // Icons are reused for other offers, so an earlier subscription is dropped first and the tick
    // runs once a second for this icon.
    FrameUpdateEvent::OnSecondTick.Remove(this);
    FrameUpdateEvent::OnSecondTick.Add(this, [this] { OnSecondTick(); });
    // Fills the timer at once instead of leaving the previous offer's time until the first tick;
    // it needs the id and show time set above.
    UpdateTime();
    if (auto* s = showable.get()) s->Show(0.25f);
}

void ShopOfferHUDItem::UpdateTime() {
    // A 3600 s show begun 600 s ago gives 3600 - 600 = 3000. The two clock values are subtracted
    // as doubles before the cast, because a float of present-day Unix seconds is only exact to
    // about two minutes.
    leftTime = currShowTime +
               static_cast<float>(ShopOfferWindowManager::GetStartTimeOffer(currProductId) - UnixTime::TimeSecondsUtc());
    if (leftTime <= 0) leftTime = 0;
    if (auto* t = timerText.get()) t->text = TextFormater::SecondsFormaterSmart(leftTime, true);
}

void ShopOfferHUDItem::OnSecondTick() {
    UpdateTime();
    if (leftTime > 0) return;
    FrameUpdateEvent::OnSecondTick.Remove(this);
    if (auto* s = showable.get()) s->Hide();
    ShopOfferWindowManager::HideOfferItem(currProductId);
}

void ShopOfferHUDItem::OnItemButtonClick() {
    if (currProductId.empty()) return;
    ShopWindowManager::OpenShopOfferWindow(currProductId, leftTime);
}

void ShopOfferHUDItem::Release() {
    FrameUpdateEvent::OnSecondTick.Remove(this);
    if (auto* s = showable.get()) s->HideImmediately();
    // Being inactive is what marks the icon as free for ShopOfferPanel::GetFreeItem.
    gameObject()->SetActive(false);
}

}  // namespace qel
