/*
 * Plays a rewarded ad on a button click and turns the outcome into callbacks. Init stores the
 * actions and hooks the click. OnClick asks the facade whether an ad is ready, raises watching_
 * and passes a result callback along, and OnResult lowers the flag and runs the complete or failed
 * action. The facade is shared by all buttons, while the cantWork_ and watching_ flags belong to
 * each one.
 */
#include "ui/widgets/WatchRewardedButton.h"

#include "core/text/TextFormater.h"
#include "engine/Statics.h"
#include "engine/ui/UI.h"
#include "ui/widgets/Controls.h"

#include <utility>

namespace qel {
namespace {

// No ad service registered: no ad is ever ready.
class NoAdFacade : public IRewardedAdFacade {
public:
    bool CanShowRewardedAd() override { return false; }
    void ShowRewardedAd(ResultCallback, const std::string&) override {}
};

struct AdState {
    std::shared_ptr<IRewardedAdFacade> facade;
};
AdState& S() { return engine::Global<AdState>(); }

}  // namespace

void WatchRewardedButton::SetAdFacade(std::shared_ptr<IRewardedAdFacade> facade) { S().facade = std::move(facade); }

IRewardedAdFacade& WatchRewardedButton::AdFacade() {
    auto& s = S();
    // Also covers a null facade set earlier, so the returned reference has an object behind it.
    if (!s.facade) s.facade = std::make_shared<NoAdFacade>();
    return *s.facade;
}

void WatchRewardedButton::Init(std::function<void()> onComplete, std::function<void()> onStartWatch,
                               std::function<void()> notReady, std::function<void()> onFailed) {
    onCompleteAction_ = std::move(onComplete);
    onStartWatchAction_ = std::move(onStartWatch);
    notReadyAction_ = std::move(notReady);
    onFailedAction_ = std::move(onFailed);
    if (auto* b = button.get()) {
        // Removing first keeps a second Init from running OnClick twice per click.
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnClick(); });
    }
}

void WatchRewardedButton::OnDestroy() {
    if (auto* b = button.get()) b->onClick.RemoveOwner(this);
}

void WatchRewardedButton::UpdateButton(const std::string& placementName, const std::string& buttonTitle,
                                       const std::optional<Sprite>& sprite) {
    adPlacementName = placementName;
    // An empty title keeps the text already shown, while a missing sprite hides the image object.
    if (!buttonTitle.empty())
        if (auto* t = buttonTitleText.get()) t->text = buttonTitle;
    if (auto* img = buttonTextImage.get()) {
        img->gameObject()->SetActive(sprite.has_value());
        if (sprite) img->sprite = sprite->name;
    }
}

void WatchRewardedButton::UpdateItem(float cooldown) {
    if (auto* t = cooldownText.get()) {
        t->text = TextFormater::SecondsFormaterShort(cooldown, true);
        t->gameObject()->SetActive(cooldown > 0);
    }
    // A cooldown of 5 shows the timer and turns the button off; 0 or less hides the timer and
    // turns it on.
    if (auto* a = buttonActive.get()) a->ActiveButton(cooldown <= 0);
}

void WatchRewardedButton::StopWork() {
    cantWork_ = true;
    if (auto* a = buttonActive.get()) a->ActiveButton(false);
}

void WatchRewardedButton::StartWork() {
    cantWork_ = false;
    if (auto* a = buttonActive.get()) a->ActiveButton(true);
}

void WatchRewardedButton::OnClick() {
    if (cantWork_ || watching_) return;
    auto& ads = AdFacade();
    if (ads.CanShowRewardedAd()) {
        // Raised before the calls below: a facade may report at once, and setting the flag
        // afterwards would leave it stuck on.
        watching_ = true;
        if (onStartWatchAction_) onStartWatchAction_();
        engine::Ref<WatchRewardedButton> self(this);
        // Shared by every copy of the callback, so a second report through any copy is dropped.
        auto reported = std::make_shared<bool>(false);
        ads.ShowRewardedAd(
            [self, reported](bool complete, const std::string&) {
                if (*reported) return;
                *reported = true;
                if (self) self->OnResult(complete);
            },
            adPlacementName);
    } else if (notReadyAction_) {
        notReadyAction_();
    }
}

void WatchRewardedButton::OnResult(bool complete) {
    // Cleared before the actions run, so an action may start the next ad.
    watching_ = false;
    if (complete) {
        if (onCompleteAction_) onCompleteAction_();
    } else if (onFailedAction_) {
        onFailedAction_();
    }
}

}  // namespace qel
