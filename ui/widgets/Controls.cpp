/*
 * Implements small interface controls that turn clicks and pointer events into state changes,
 * animation and callbacks. Click handlers are registered under a key made from the component,
 * removed before being added again, and dropped in OnDestroy because they capture the component.
 * Animations that change a transform first kill the earlier tween on it, and they run on unscaled
 * time. Completion callbacks that need the component hold a Ref and test it, since the component
 * may be gone by then.
 */
#include "ui/widgets/Controls.h"

#include "core/sound/SoundManager.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"
#include "ui/showable/ShowableComponent.h"

#include <utility>

namespace qel {

using engine::Ease;
using engine::Tweens;

// ---------------------------------------------------------------- ButtonActive

void ButtonActive::Awake() { GetButton(); }

// Looked up on demand, so ActiveButton also works before Awake has run.
engine::Button* ButtonActive::GetButton() {
    if (!button) button = GetComponent<engine::Button>();
    return button.get();
}

void ButtonActive::ActiveButton(bool active) {
    // The showable is touched only when needHideButton is set; otherwise just the look changes.
    if (auto* s = showable.get(); s && needHideButton) {
        if (active)
            s->Show();
        else
            s->Hide();
    }
    // Both sprites must be set, otherwise neither the sprite nor the colour is changed.
    if (!activeButtonSprite.empty() && !nonActiveButtonSprite.empty()) {
        engine::Image* image = nullptr;
        if (auto* b = GetButton()) {
            // The button's target graphic is preferred; when it is not an Image, the one on the
            // button's own object is used.
            image = dynamic_cast<engine::Image*>(b->targetGraphic.get());
            if (!image) image = b->GetComponent<engine::Image>();
        }
        if (image) {
            image->sprite = active ? activeButtonSprite : nonActiveButtonSprite;
            engine::Color c = active ? activeButtonSpriteColor : nonActiveButtonSpriteColor;
            // An unset colour would make the button invisible.
            const float d2 = c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a;
            // The squared length covers all four channels, so only a colour near (0, 0, 0, 0)
            // turns white; opaque black has length 1 and is kept.
            if (d2 < 1e-10f) c = engine::Color::White();
            image->color = c;
        }
    }
    if (buttonText) textMaterial_ = active ? activeTextMaterial : nonActiveTextMaterial;
}

// ---------------------------------------------------------------- LeftRightButtonsComponent

namespace {
// Distinct values so the tags can never share an address.
const int kLeftTag = 1;
const int kRightTag = 2;
const int kSwitchTag = 3;
const int kHandleTag = 4;
}  // namespace

void LeftRightButtonsComponent::Init(std::function<void(int)> onLeftButtonClick,
                                     std::function<void(int)> onRightButtonClick) {
    onLeft_ = std::move(onLeftButtonClick);
    onRight_ = std::move(onRightButtonClick);
    if (auto* b = leftButton.get()) {
        engine::HandlerKey key(this, &kLeftTag);
        // Removing the key first keeps a repeated Init from stacking handlers, which would move
        // several steps per click.
        b->onClick.Remove(key);
        b->onClick.Add(key, [this] { OnLeftClick(); });
    }
    if (auto* b = rightButton.get()) {
        engine::HandlerKey key(this, &kRightTag);
        b->onClick.Remove(key);
        b->onClick.Add(key, [this] { OnRightClick(); });
    }
}

void LeftRightButtonsComponent::OnLeftClick() {
    // The buttons stay clickable at the ends of the range, so the limit is enforced here. With
    // firstNum 0, currNum 1 steps to 0 and the next click does nothing.
    if (firstNum < currNum) {
        --currNum;
        // The look is refreshed before the callback, so a callback that sets the number again has
        // the last word.
        UpdateButtons();
        if (onLeft_) onLeft_(currNum);
    }
}

void LeftRightButtonsComponent::OnRightClick() {
    if (currNum < lastNum) {
        ++currNum;
        UpdateButtons();
        if (onRight_) onRight_(currNum);
    }
}

// Sets the number without clamping it to the range and without calling the click callbacks.
void LeftRightButtonsComponent::UpdateCurrNum(int num) {
    currNum = num;
    UpdateButtons();
}

void LeftRightButtonsComponent::UpdateButtons() {
    auto* left = leftButtonActive.get();
    auto* right = rightButtonActive.get();
    // Both sides are required; with one missing, neither look is updated.
    if (!left || !right) return;
    left->ActiveButton(firstNum < currNum);
    right->ActiveButton(currNum < lastNum);
}

void LeftRightButtonsComponent::OnDestroy() {
    if (auto* b = leftButton.get()) b->onClick.RemoveOwner(this);
    if (auto* b = rightButton.get()) b->onClick.RemoveOwner(this);
}

// ---------------------------------------------------------------- SliderComponent

void SliderComponent::ChangeValue(float value) {
    if (auto* s = slider.get()) s->setValue(value);
}

// Changes only the look of the handle; the slider's value is left alone.
void SliderComponent::SliderOn() {
    if (auto* img = handleImage.get()) {
        img->sprite = handleActiveSprite;
        img->color = engine::Color(handleActiveColor);
    }
}

void SliderComponent::SliderOff() {
    if (auto* img = handleImage.get()) {
        img->sprite = handleNonActiveSprite;
        img->color = engine::Color(handleNonActiveColor);
    }
}

// ---------------------------------------------------------------- ToggleSwitchComponent

void ToggleSwitchComponent::Init(bool status, std::function<void(bool)> onSwitchTurned) {
    if (auto* b = switchButton.get()) {
        engine::HandlerKey key(this, &kSwitchTag);
        b->onClick.Remove(key);
        b->onClick.Add(key, [this] { OnSwitchClick(); });
    }
    // The handle lies under its own tag but runs the same switch as the button, so either one
    // flips the status.
    if (auto* b = handleButton.get()) {
        engine::HandlerKey key(this, &kHandleTag);
        b->onClick.Remove(key);
        b->onClick.Add(key, [this] { OnSwitchClick(); });
    }
    onSwitchTurnedAction_ = std::move(onSwitchTurned);
    switchStatus = status;
    // Brings the look in line with the given status without reporting it; onSwitchTurned hears
    // only about clicks.
    UpdateSwitch();
}

void ToggleSwitchComponent::UpdateSwitch() {
    if (auto* fill = fillImage.get()) fill->setEnabled(switchStatus);
    if (auto* text = switchText.get()) text->text = switchStatus ? SwitchOn : SwitchOff;
    if (auto* handle = handleRect.get()) {
        auto* t = handle->transform();
        // Quick clicks would otherwise leave two slides pulling the handle to opposite ends.
        Tweens::Kill(t);
        engine::DOLocalMoveX(t, switchStatus ? switchOnPosX : switchOffPosX, 0.2f)
            .SetEase(Ease::InQuad)
            .SetUpdate(true);
    }
}

void ToggleSwitchComponent::OnSwitchClick() {
    // The status flips before the callback runs, so the callback receives the new value.
    switchStatus = !switchStatus;
    UpdateSwitch();
    if (onSwitchTurnedAction_) onSwitchTurnedAction_(switchStatus);
}

void ToggleSwitchComponent::OnDestroy() {
    if (auto* b = switchButton.get()) b->onClick.RemoveOwner(this);
    if (auto* b = handleButton.get()) b->onClick.RemoveOwner(this);
}

// ---------------------------------------------------------------- ButtonHold

void ButtonHold::ResetAllListeners() {
    // The tap count survives a reset of the listeners while isHoldButton is set.
    if (!isHoldButton) clickCount = 0;
    onHoldAction.Clear();
    onClickAction.Clear();
    onPressDownAction.Clear();
    onPressUpAction.Clear();
}

void ButtonHold::OnPointerEnter(engine::PointerEventData&) { isPointer = true; }

void ButtonHold::OnPointerExit(engine::PointerEventData&) { isPointer = false; }

void ButtonHold::OnPointerDown(engine::PointerEventData&) {
    isHolding = true;
    // A routine left from an earlier press would add to the same holdTimer and make the hold fire
    // too soon.
    if (holdRoutine_) StopCoroutine(holdRoutine_);
    holdRoutine_ = StartCoroutine(HoldRoutine());
    onPressDownAction.Invoke();
}

// Adds up frame time while the button is down. With the default holdTime, passing 0.25 s marks the
// press as no longer a tap, and reaching 2 s raises the hold action once and ends the routine.
engine::Routine ButtonHold::HoldRoutine() {
    while (isHolding) {
        holdTimer += engine::Time::deltaTime();
        if (holdTimer >= StartHoldTime) startHolding = true;
        if (holdTimer >= holdTime) {
            clickCount = 0;
            // The state is settled before the handlers run; holdAction then tells OnPointerUp that
            // this press was already used.
            holdTimer = 0;
            isHolding = false;
            holdAction = true;
            onHoldAction.Invoke();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void ButtonHold::OnPointerUp(engine::PointerEventData&) {
    if (holdRoutine_) StopCoroutine(holdRoutine_);
    holdRoutine_ = engine::RoutineHandle();
    isHolding = false;
    holdTimer = 0;
    // A tap needs a short press released over the button. Let go at 0.1 s it counts; at 0.5 s it
    // is neither tap nor hold, and only the press-up event follows.
    if (!holdAction && !startHolding && isPointer) {
        ++clickCount;
        onClickAction.Invoke();
    }
    // Raised before the two flags are cleared, so handlers can still read what kind of press this
    // was.
    onPressUpAction.Invoke();
    holdAction = false;
    startHolding = false;
}

// ---------------------------------------------------------------- ButtonPunch

void ButtonPunch::Awake() {
    // The resting pose is captured once; each punch starts again from it.
    startPosition_ = transform()->position();
    startScale_ = transform()->localScale();
    button_ = GetComponent<engine::Button>();
    toggle_ = GetComponent<engine::Toggle>();
    if (auto* b = button_.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { Clicked(); });
    }
    if (auto* t = toggle_.get()) {
        t->onValueChanged.Remove(this);
        t->onValueChanged.Add(this, [this](bool on) {
            // A toggle punches only when it is turned on, not when it is turned off.
            if (on) Clicked();
        });
    }
}

void ButtonPunch::OnDestroy() {
    if (auto* b = button_.get()) b->onClick.RemoveOwner(this);
    if (auto* t = toggle_.get()) t->onValueChanged.RemoveOwner(this);
}

void ButtonPunch::Clicked() {
    // Each press takes a new number, so a completion carrying an older one is ignored by
    // OnCompleteAnimation and cannot clear IsPlayed during a newer punch.
    const int index = ++animationIndex_;
    IsPlayed = true;
    x_.Kill();
    y_.Kill();
    auto* t = transform();
    engine::Ref<ButtonPunch> self(this);
    auto done = [self, index] {
        if (self) self->OnCompleteAnimation(index);
    };
    if (PunchType == ::qel::PunchType::Position) {
        t->setPosition(startPosition_);
        // An offset along z only: the punch swings around where the button stands.
        x_ = engine::DOPunchPosition(t, {0, 0, -PunchPower}, kDuration, 1, 1).SetUpdate(true).OnComplete(done);
    } else {
        // Restoring the start scale first keeps interrupted punches from adding up. At scale 1 and
        // power -0.2 the punch is -0.2 per axis, so the button shrinks first.
        t->setLocalScale(startScale_);
        y_ = engine::DOPunchScale(t, t->localScale() * PunchPower, kDuration, 1, 1).SetUpdate(true).OnComplete(done);
    }
    SoundManager::PlaySound("PressButton", false, false, 1, false, 0.8f);
}

void ButtonPunch::OnCompleteAnimation(int index) {
    if (index != animationIndex_) return;
    IsPlayed = false;
    OnComplete.Invoke();
}

// ---------------------------------------------------------------- ButtonShow

engine::Button* ButtonShow::GetButton() {
    if (!button_) button_ = GetComponent<engine::Button>();
    return button_.get();
}

void ButtonShow::OnEnable() {
    // Remembers the normal picture once, for UnBlock to restore; a sprite already set is kept.
    if (currentSprite.empty())
        if (auto* img = GetComponent<engine::Image>()) currentSprite = img->sprite;
}

void ButtonShow::Show() {
    if (IsShowNow) return;
    IsShowNow = true;
    if (auto* b = GetButton()) b->setEnabled(true);
    auto* t = transform();
    Tweens::Kill(t);
    gameObject()->SetActive(true);
    engine::Ref<ButtonShow> self(this);
    // Grows to 1.2 in 0.3 s, then settles to 1 in 0.15 s. onShowEnd runs between the two steps, at
    // the largest size, not after the settling.
    Tweens::Sequence()
        .SetTarget(t)
        .SetUpdate(true)
        .Append(engine::DOScale(t, 1.2f, 0.3f).SetEase(Ease::Linear))
        .AppendCallback([self] {
            if (self && self->onShowEnd) self->onShowEnd();
        })
        .Append(engine::DOScale(t, 1.0f, 0.15f).SetEase(Ease::Linear));
}

void ButtonShow::Hide() {
    // IsShowNow starts false, so Hide does nothing until Show has been called.
    if (!IsShowNow) return;
    IsShowNow = false;
    if (auto* b = GetButton()) b->setEnabled(false);
    auto* t = transform();
    Tweens::Kill(t);
    engine::Ref<ButtonShow> self(this);
    engine::DOScale(t, 0.0f, 0.2f).SetEase(Ease::Linear).SetUpdate(true).OnComplete([self] {
        if (!self) return;
        // The callback runs while the object is still active; deactivation comes last.
        if (self->onHideEnd) self->onHideEnd();
        self->gameObject()->SetActive(false);
    });
}

void ButtonShow::Block(const std::string& blockSprite) {
    if (auto* b = GetButton()) b->setEnabled(false);
    // currentSprite is left untouched, so UnBlock can bring the normal picture back.
    if (auto* img = GetComponent<engine::Image>()) img->sprite = blockSprite;
}

void ButtonShow::UnBlock() {
    if (auto* b = GetButton()) b->setEnabled(true);
    if (auto* img = GetComponent<engine::Image>()) img->sprite = currentSprite;
}

// ---------------------------------------------------------------- DoubleClickImage

void DoubleClickImage::OnPointerClick(engine::PointerEventData&) {
    if (oneClick) {
        action.Invoke();
        return;
    }
    const float now = static_cast<float>(engine::Time::time());
    // Taps at 1.0 s and 1.3 s are 0.3 apart, under the default 0.5, and raise the action; a gap of
    // exactly 0.5 does not.
    if (now - lastClickTime < doubleClickDelay) action.Invoke();
    lastClickTime = now;
}

}  // namespace qel
