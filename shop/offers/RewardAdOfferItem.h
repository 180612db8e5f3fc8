#pragma once
// The floating button of the rewarded-ad offer: shows one pack with a countdown fill and, on a
// tap with an ad ready, plays a rewarded ad for it. The pack is captured when the ad starts, so
// a completion that comes after the show ended (or after the next show began) grants what the
// player saw, once.
#include "engine/Object.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace qel {

class ShowableComponent;

class RewardAdOfferItem : public engine::Component {
public:
    static constexpr const char* AdPlacementName = "PopupRewardAdOffer";

    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::CanvasGroup> glowImage;
    engine::Ref<engine::Image> glowRotateImage;  // placed by the builder; nothing turns it

    int currId = 0;
    int currCount = 0;

    // After a granted claim: the claimed id, and whether the show it came from still runs.
    using CompleteAction = std::function<void(int id, bool sameShow)>;
    void Init(CompleteAction onComplete);
    void UpdateItem(int id, int count, float showTime, std::function<void()> onEndedShowTime);
    void Show();
    void Hide(std::function<void()> onComplete = {}, float delay = 0);

    void OnButtonClick();
    // The ad's answer for the claim started by the last tap.
    void RewardedAdComplete(bool complete);

    bool isOnShow() const { return onShow_; }
    bool isWatching() const { return watching_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void SetTimeText(float seconds, bool whole);

    CompleteAction onCompleteAction_;
    engine::Tween fill_;
    engine::Tween glow_;
    float showTime_ = 0;
    unsigned show_ = 0;  // which show is on screen; counts every UpdateItem
    bool onShow_ = false;
    bool watching_ = false;
    int claimId_ = 0;
    int claimCount_ = 0;
    unsigned claimShow_ = 0;
};

}  // namespace qel
