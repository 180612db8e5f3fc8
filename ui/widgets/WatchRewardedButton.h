#pragma once
// The button that offers a reward for watching an advertisement: asks the ad facade
// whether an ad is ready, shows it under a placement and reports the outcome.
#include "core/sprites/SpriteManager.h"
#include "engine/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class ButtonActive;

// What the button needs from the ad service; the shop registers its facade at start-up.
class IRewardedAdFacade {
public:
    using ResultCallback = std::function<void(bool, const std::string&)>;
    virtual ~IRewardedAdFacade() = default;
    virtual bool CanShowRewardedAd() = 0;
    virtual void ShowRewardedAd(ResultCallback onResult, const std::string& placementName) = 0;
};

class WatchRewardedButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<ButtonActive> buttonActive;
    engine::Ref<engine::Text> buttonTitleText;
    engine::Ref<engine::Image> buttonTextImage;
    engine::Ref<engine::Text> cooldownText;

    std::string adPlacementName;

    void Init(std::function<void()> onComplete, std::function<void()> onStartWatch = {},
              std::function<void()> notReady = {}, std::function<void()> onFailed = {});
    void UpdateButton(const std::string& placementName, const std::string& buttonTitle,
                      const std::optional<Sprite>& sprite);
    void UpdateItem(float cooldown);
    void StopWork();
    void StartWork();
    void OnShow() {}

    // Starts no second ad while one is showing; each show reports at most once.
    void OnClick();
    bool cantWork() const { return cantWork_; }
    bool isWatching() const { return watching_; }

    void OnDestroy() override;

    // Replaces the ad service (none: no ad is ever ready). The shop registers one forwarding
    // to its ad manager at start-up.
    static void SetAdFacade(std::shared_ptr<IRewardedAdFacade> facade);
    static IRewardedAdFacade& AdFacade();

private:
    void OnResult(bool complete);

    std::function<void()> onCompleteAction_;
    std::function<void()> notReadyAction_;
    std::function<void()> onStartWatchAction_;
    std::function<void()> onFailedAction_;
    bool cantWork_ = false;
    bool watching_ = false;
};

}  // namespace qel
