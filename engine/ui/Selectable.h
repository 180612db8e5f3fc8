#pragma once
// Controls: buttons, toggles, sliders, input fields and drop-downs.
// Interactable is the control's own flag and its canvas groups' together; a control
// that is not interactable still catches the pointer, but does nothing with it.
#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Graphic;
class Image;
class RectTransform;
class Text;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
        Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
        Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
        Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
        float colorMultiplier = 1;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Takes the transition's tint; the object's own graphic when left empty.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Own flag and every canvas group above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Keeps the tint current when a canvas group changes interactability.
    void LateUpdate() override;

protected:
    void ApplyTransition();
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;

private:
    bool GroupsAllow() const;
    Graphic* LiveTargetGraphic();
    Graphic* graphicSeen_ = nullptr;
    bool graphicLive_ = false;
    bool graphicKnown_ = false;
    std::uint64_t graphicEpoch_ = 0;
    bool interactable_ = true;
    // What the canvas groups above said, as of a group version; asked every frame.
    mutable bool groupsAllow_ = true;
    mutable bool groupsKnown_ = false;
    mutable std::uint64_t groupsVersion_ = 0;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // At least one on unless switching off is allowed, and never more than one.
    void EnsureValidState();

    void Start() override;
    void OnEnable() override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    // Shown while on (its tint alpha follows isOn).
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool sendCallback);
    void PlayEffect();
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    // The fill stretches (or, when it is a filled image, fills) with the value; the
    // handle sits at the value. Both move inside their parents' rectangles.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);
    float value() const;
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float v);
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnEnable() override;

private:
    void Set(float v, bool sendCallback);
    float Clamp(float v) const;
    bool reverse() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    int axis() const { return (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1; }
    void UpdateDrag(const PointerEventData& e);
    bool MayDrag(const PointerEventData& e) const;

    float min_ = 0, max_ = 1;
    bool whole_ = false;
    float value_ = 0;
    Vector2 offset_{0, 0};
};

class InputField : public Selectable {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    // Shows the text; the placeholder shows while the text is empty.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // In code points; 0 for no limit.
    int characterLimit = 0;

    const std::string& text() const { return text_; }
    void setText(const std::string& t) { SetText(t, true); }
    void SetTextWithoutNotify(const std::string& t) { SetText(t, false); }
    bool isFocused() const { return focused_; }

    // Focus (as a tap on the field gives) and its end; the end reports onEndEdit.
    void ActivateInputField();
    void DeactivateInputField();
    // Typing from the platform, while focused.
    void AppendText(const std::string& utf8);
    void Backspace();
    // Enter: ends the edit.
    void Submit();
    // The field that has the keyboard now, if any.
    static InputField* Focused();

    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;
    void Start() override;

private:
    void SetText(const std::string& t, bool sendCallback);
    void UpdateLabel();
    std::string text_;
    bool focused_ = false;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::string image;  // sprite name, empty for none
    };

    std::vector<OptionData> options;
    Event<int> onValueChanged;
    // Show the chosen option.
    Ref<Text> captionText;
    Ref<Image> captionImage;

    int value() const { return value_; }
    void setValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void ClearOptions();
    void RefreshShownValue();

    // The option list is open (a tap opens it); drawing it is the renderer's part.
    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // A tap on an option of the open list: choose it and close.
    void Choose(int index);

    void OnPointerClick(PointerEventData& e) override;
    void Start() override;
    void OnDisable() override;

private:
    void Set(int v, bool sendCallback);
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
