#pragma once
// Reusable controls: the active/inactive look of a button, previous/next buttons over a
// range, the settings slider and switch, tap-or-hold buttons, press punches, pop-in buttons
// and a double-tap image.
#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

#include <functional>
#include <limits>
#include <string>

namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace qel {

class ShowableComponent;

// Switches a button between its active and inactive look; it stays clickable.
class ButtonActive : public engine::Component {
public:
    engine::Ref<ShowableComponent> showable;
    std::string activeButtonSprite;
    std::string nonActiveButtonSprite;
    engine::Color activeButtonSpriteColor;
    engine::Color nonActiveButtonSpriteColor;
    engine::Ref<engine::Text> buttonText;
    std::string activeTextMaterial;
    std::string nonActiveTextMaterial;
    bool needHideButton = false;
    engine::Ref<engine::Button> button;

    void Awake() override;
    engine::Button* GetButton();
    void ActiveButton(bool active);

    // The material the text was last given (texts have no material of their own here).
    const std::string& textMaterial() const { return textMaterial_; }

private:
    std::string textMaterial_;
};

class LeftRightButtonsComponent : public engine::Component {
public:
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    engine::Ref<ButtonActive> leftButtonActive;
    engine::Ref<ButtonActive> rightButtonActive;
    int firstNum = 0;
    int lastNum = 0;
    int currNum = 0;

    void Init(std::function<void(int)> onLeftButtonClick, std::function<void(int)> onRightButtonClick);
    void UpdateLastNum(int num) { lastNum = num; }
    void UpdateCurrNum(int num);

    void OnLeftClick();
    void OnRightClick();
    void OnDestroy() override;

private:
    void UpdateButtons();
    std::function<void(int)> onLeft_;
    std::function<void(int)> onRight_;
};

class SliderComponent : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> handleButton;
    engine::Ref<engine::Image> handleImage;
    std::string handleActiveSprite;
    std::string handleNonActiveSprite;
    engine::Color32 handleActiveColor{255, 255, 255, 255};
    engine::Color32 handleNonActiveColor{255, 255, 255, 255};

    engine::Slider* GetSlider() const { return slider.get(); }
    engine::Button* GetHandleButton() const { return handleButton.get(); }
    void ChangeValue(float value);
    void SliderOn();
    void SliderOff();
};

class ToggleSwitchComponent : public engine::Component {
public:
    static constexpr const char* SwitchOn = "ON";
    static constexpr const char* SwitchOff = "OFF";

    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Text> switchText;
    engine::Ref<engine::Button> switchButton;
    engine::Ref<engine::Button> handleButton;
    engine::Ref<engine::RectTransform> handleRect;
    float switchOnPosX = -56;
    float switchOffPosX = 56;
    bool switchStatus = false;

    void Init(bool status, std::function<void(bool)> onSwitchTurned);
    void OnSwitchClick();
    void OnDestroy() override;

private:
    void UpdateSwitch();
    std::function<void(bool)> onSwitchTurnedAction_;
};

// Tells a tap from a long press. Users add handlers after ResetAllListeners.
class ButtonHold : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
public:
    static constexpr float StartHoldTime = 0.25f;
    static constexpr int NotificationClickCount = 5;

    float holdTime = 2;
    float holdTimer = 0;
    bool isHolding = false;
    bool holdAction = false;
    bool isPointer = false;
    bool isHoldButton = false;
    bool startHolding = false;
    int clickCount = 0;

    engine::Event<> onHoldAction;
    engine::Event<> onClickAction;
    engine::Event<> onPressDownAction;
    engine::Event<> onPressUpAction;

    void UpdateStatus(bool holdButton) { isHoldButton = holdButton; }
    void ResetAllListeners();
    void ShowNotification() {}

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    engine::Routine HoldRoutine();
    engine::RoutineHandle holdRoutine_;
};

enum class PunchType { Size = 0, Position = 1 };

// A short punch and a click sound on every press.
class ButtonPunch : public engine::Component {
public:
    static constexpr float kDuration = 0.1f;

    float PunchPower = -0.2f;
    ::qel::PunchType PunchType = ::qel::PunchType::Size;
    engine::Event<> OnComplete;
    bool IsPlayed = false;

    void Awake() override;
    void OnDestroy() override;
    void Clicked();
    void OnCompleteAnimation(int index);

    int animationIndex() const { return animationIndex_; }
    engine::Vector3 startPosition() const { return startPosition_; }
    engine::Vector3 startScale() const { return startScale_; }

private:
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Toggle> toggle_;
    int animationIndex_ = 0;
    engine::Vector3 startPosition_{0, 0, 0};
    engine::Vector3 startScale_{1, 1, 1};
    engine::Tween x_;
    engine::Tween y_;
};

// A button that pops in and out.
class ButtonShow : public engine::Component {
public:
    bool IsShowNow = false;
    std::function<void()> onShowEnd;
    std::function<void()> onHideEnd;
    std::string currentSprite;

    void OnEnable() override;
    void Show();
    void Hide();
    void Block(const std::string& blockSprite);
    void UnBlock();

private:
    engine::Button* GetButton();
    engine::Ref<engine::Button> button_;
};

// Raises its action on a double tap (or on every tap when oneClick).
class DoubleClickImage : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Event<> action;
    bool oneClick = false;
    // No earlier tap yet, so the very first tap is never taken for a double one.
    float lastClickTime = -std::numeric_limits<float>::infinity();
    float doubleClickDelay = 0.5f;

    void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace qel
