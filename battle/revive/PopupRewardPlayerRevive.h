#pragma once
// The revive offer on the battle HUD: a rewarded advertisement for a second chance, with a
// ten-second countdown that runs while the game is paused. The first request of an
// installation is always refused, and offers stay two minutes apart. The caller hears once
// per offer whether the advertisement was watched.
#include "engine/Object.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class ShowableComponent;
class WatchRewardedButton;

class PopupRewardPlayerRevive : public engine::Component {
public:
    static constexpr const char* SAVE_KEY = "PopupRewardPlayerRevive";
    static constexpr float COOLDOWN = 120;
    static constexpr float ShowTime = 10;
    // The offer's own pause: a shared source would be released under a window or fade
    // that still holds the game paused.
    static constexpr const char* kPauseSource = "PopupRewardPlayerRevive";
    static constexpr float kBackTapFill = 0.85f;

    // Scene references.
    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Text> timeText;
    engine::Ref<WatchRewardedButton> rewardedButton;
    engine::Ref<engine::Button> backTapCloseButton;
    engine::Ref<engine::Button> closeButton;

    bool CanRevive();
    // onRevive(true) when the advertisement was watched to its end; false when the offer
    // was declined, failed or ran out.
    void OpenReward(std::function<void(bool)> onRevive);
    void SetReviveCooldown();
    void Show();
    void Hide();

    bool IsReviveNow() const { return isReviveNow_; }
    bool IsWork() const { return isWork_; }
    bool SecondReviveTime() const { return secondReviveTime_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadSave();
    void OnCompleteWatchReward();
    void CancelOffer();
    void Close();
    void StopCountdown();
    void Report(bool revived);

    std::function<void(bool)> onReviveAction_;
    engine::Tween countdown_;
    double lastReviveTime_ = 0;
    bool secondReviveTime_ = false;
    bool isReviveNow_ = false;
    bool isWork_ = false;
};

}  // namespace qel
