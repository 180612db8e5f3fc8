#pragma once
// From level 4 on: whose turn it is, the turn's countdown, and a button that skips the
// running turn, whichever team acts.
#include "engine/Color.h"
#include "engine/Object.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class InGamePersonage;
class ShowableComponent;

class TurnPanel : public engine::Component {
public:
    static constexpr int kFirstTimedLevel = 4;
    static constexpr float kFade = 0.25f;
    static constexpr float kBannerTime = 1;

    // Scene references and values.
    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> turnText;
    engine::Ref<ShowableComponent> turnShowable;
    engine::Ref<ShowableComponent> timerShowable;
    engine::Ref<engine::Image> turnRibbonImage;
    engine::Ref<engine::Image> timerBackImage;
    engine::Ref<engine::Button> skipButton;
    engine::Color turnBlueColor{0.16f, 0.45f, 0.85f, 1};
    engine::Color turnRedColor{0.85f, 0.2f, 0.18f, 1};
    std::string redRibbonSprite = "RibbonRed";
    std::string blueRibbonSprite = "RibbonBlue";

    void Show();
    void Hide();
    void OnSkipButtonClick();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnStartLevel();
    void OnFinishLevel();
    void OnTurnStart(InGamePersonage* personage);
    void OnTurnUpdate(InGamePersonage* personage, float secondsLeft);
    void SetTimer(float seconds);
    void UnhookTurns();
};

}  // namespace qel
