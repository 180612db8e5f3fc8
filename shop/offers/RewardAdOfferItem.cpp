/*
 * Runs one rewarded-ad offer button from show to claim. UpdateItem loads a pack and starts the
 * countdown, Show makes the button visible and tappable, and a tap copies the pack into the claim
 * fields before the ad starts. The answer is settled from that copy, so UpdateItem may load
 * another pack while the ad plays. The counter show_ ties a claim to the show it began in.
 */
#include "shop/offers/RewardAdOfferItem.h"

#include "core/analytics/ResourceAnalytic.h"
#include "core/sprites/SpriteManager.h"
#include "core/text/TextFormater.h"
#include "core/wallet/Stock.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "shop/ads/AdsManager.h"
#include "ui/showable/ShowableComponent.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace qel {

void RewardAdOfferItem::Awake() {
    if (auto* b = button.get()) {
        // Removing this owner's listener first keeps a single one if Awake runs again; two would
        // call OnButtonClick twice for a tap.
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnButtonClick(); });
    }
}

void RewardAdOfferItem::OnDestroy() {
    if (auto* b = button.get()) b->onClick.RemoveOwner(this);
    fill_.Kill();
    glow_.Kill();
}

void RewardAdOfferItem::Init(CompleteAction onComplete) { onCompleteAction_ = std::move(onComplete); }

// whole rounds up, so the last second reads "1s" until the time is fully spent: 7.5 gives "8s"
// when whole and "7.5s" otherwise.
void RewardAdOfferItem::SetTimeText(float seconds, bool whole) {
    auto* t = timeText.get();
    if (!t) return;
    t->text = whole ? fmt::format("{0}s", static_cast<int>(std::ceil(seconds))) : fmt::format("{0}s", seconds);
}

void RewardAdOfferItem::UpdateItem(int id, int count, float showTime, std::function<void()> onEndedShowTime) {
    currId = id;
    currCount = count;
    showTime_ = showTime;
    ++show_;
    if (auto* icon = iconImage.get())
        if (auto sprite = SpriteManager::GetEntitySprite(id)) icon->sprite = sprite->name;
    if (auto* t = countText.get()) t->text = TextFormater::CountTextToThousand(count);
    // The old countdown must stop before the fill is reset, or two tweens would drive the same
    // image and the old one could end the new show.
    fill_.Kill();
    auto* fill = fillImage.get();
    if (fill) fill->setFillAmount(1);
    SetTimeText(showTime, false);
    // Without a fill image no tween starts, so onEndedShowTime isn't called.
    if (!fill) return;
    engine::Ref<RewardAdOfferItem> self(this);
    // Linear easing keeps the fill proportional to the time left, which lets OnUpdate read the
    // seconds back from it: a fill of 0.25 in a 30 s show is 7.5 s, shown as "8s".
    fill_ = engine::DOFillAmount(fill, 0, showTime)
                .SetEase(engine::Ease::Linear)
                .OnUpdate([self] {
                    if (!self || !self->fillImage) return;
                    self->SetTimeText(self->fillImage->fillAmount() * self->showTime_, true);
                })
                .OnComplete([onEnded = std::move(onEndedShowTime)] {
                    if (onEnded) onEnded();
                });
}

void RewardAdOfferItem::Show() {
    onShow_ = true;
    gameObject()->SetActive(true);
    if (auto* glow = glowImage.get()) {
        glow_.Kill();
        glow->alpha = 1;
        glow_ = engine::DOFade(glow, 0, 1).SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (auto* s = showable.get()) s->Show();
}

void RewardAdOfferItem::Hide(std::function<void()> onComplete, float delay) {
    onShow_ = false;
    glow_.Kill();
    if (auto* s = showable.get()) s->Hide(std::move(onComplete), ShowableComponent::kDefaultDuration, delay);
    else if (onComplete) onComplete();
    gameObject()->SetActive(false);
}

void RewardAdOfferItem::OnButtonClick() {
    if (watching_ || !onShow_ || !AdsManager::CanShowRewardedAd()) return;
    // Set together with the claim copy before the ad call, so an answer that arrives during that
    // call already finds a claim to settle.
    watching_ = true;
    claimId_ = currId;
    claimCount_ = currCount;
    claimShow_ = show_;
    engine::Ref<RewardAdOfferItem> self(this);
    AdsManager::ShowRewardedAd(
        [self](bool complete) {
            if (self) self->RewardedAdComplete(complete);
        },
        AdPlacementName);
}

void RewardAdOfferItem::RewardedAdComplete(bool complete) {
    if (!watching_) return;  // an answer for a claim already settled
    watching_ = false;
    // An ad that wasn't completed grants nothing, and id 0 means no pack had been loaded at the
    // tap.
    if (!complete || claimId_ == 0) return;
    Stock::Add(claimId_, claimCount_, AnalResType::PlayerActivity, "", true);
    // Worked out before Hide, which clears onShow_. A claim made in show 3 and answered in show 4
    // is still paid, but it gives false here and leaves the new show on screen.
    const bool sameShow = onShow_ && claimShow_ == show_;
    if (sameShow) Hide();
    if (onCompleteAction_) onCompleteAction_(claimId_, sameShow);
}

}  // namespace qel
