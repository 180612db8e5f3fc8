/*
 * Turns pointer, selection and enable events into the state of the UI controls, and that state
 * into tints, anchors, text and callbacks. The shared base keeps the pressed, hovered and selected
 * flags and derives one visual state from them, recomputed on events and again each LateUpdate.
 * The controls built on it funnel value changes through one private setter that normalizes the
 * input, stops when nothing changed, updates the visuals and only then calls listeners if asked.
 * Toggles and their group call each other, so a toggle stores its new state before it consults the
 * group.
 */
#include "engine/ui/Selectable.h"

#include "engine/detail/HandlesCut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---------------------------------------------------------------- Selectable

void Selectable::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // A press still held is forgotten, so the control does not come back as Pressed when it is
    // made interactable again.
    if (!on) isPointerDown_ = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // Asked by every selectable each frame, while the groups seldom change.
    const std::uint64_t version = CanvasGroup::InteractableVersion();
    // The walk up the hierarchy is repeated only when the version differs, so whatever can change
    // its result has to change the version too. The known flag covers the first call, when the
    // stored version may match by chance.
    if (!groupsKnown_ || groupsVersion_ != version) {
        groupsAllow_ = GroupsAllow();
        groupsVersion_ = version;
        groupsKnown_ = true;
    }
    return groupsAllow_;
}

// Walks from this object towards the root. An enabled group that is not interactable refuses at
// once; one that ignores its parents ends the walk, but only after the other groups on the same
// object have been asked. Disabled groups have no say.
bool Selectable::GroupsAllow() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject()->Receivers<CanvasGroup>()) {
            if (g->enabled() && !g->interactable()) return false;
            if (g->enabled() && g->ignoreParentGroups()) stop = true;
        }
        if (stop) break;
    }
    return true;
}

// The order is the priority: Disabled hides all other states, and a held press shows as Pressed
// even after the pointer has moved off.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyTransition() {
    if (transition != Transition::ColorTint) return;
    Graphic* g = LiveTargetGraphic();
    if (!g) return;
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // The whole tint is replaced, alpha included, so a tint set elsewhere on the target lasts only
    // until the next call.
    g->tint = c * colors.colorMultiplier;
}

// Runs every frame: asking the handle is a cache miss, and handles seldom die.
Graphic* Selectable::LiveTargetGraphic() {
    Graphic* raw = targetGraphic.rawPointer();
    const std::uint64_t epoch = HandlesCutEpoch();
    // The raw pointer is compared but not followed. It alone cannot show that the target has died,
    // so the epoch forces the handle to be asked again.
    if (!graphicKnown_ || raw != graphicSeen_ || epoch != graphicEpoch_) {
        graphicLive_ = targetGraphic.get() != nullptr;
        graphicSeen_ = raw;
        graphicEpoch_ = epoch;
        graphicKnown_ = true;
    }
    return graphicLive_ ? raw : nullptr;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) EventSystem::current()->SetSelectedGameObject(gameObject());
    // The press is recorded even when the control is not interactable; Disabled outranks it in the
    // state, so it does not show.
    isPointerDown_ = true;
    ApplyTransition();
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    ApplyTransition();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    ApplyTransition();
}
void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    ApplyTransition();
}
void Selectable::OnSelect() {
    hasSelection_ = true;
    ApplyTransition();
}
void Selectable::OnDeselect() {
    hasSelection_ = false;
    ApplyTransition();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}
void Selectable::OnEnable() { ApplyTransition(); }
void Selectable::OnDisable() {
    // The matching exit, release or deselect may not reach a disabled control, so its flags are
    // cleared here rather than left over for the next enable.
    isPointerInside_ = isPointerDown_ = hasSelection_ = false;
    ApplyTransition();
}
void Selectable::LateUpdate() { ApplyTransition(); }

// ---------------------------------------------------------------- Button

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Checked at the click itself, so a button switched off between press and release does not
    // fire.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---------------------------------------------------------------- ToggleGroup

void ToggleGroup::RegisterToggle(Toggle* t) {
    // Both setGroup and OnEnable register a toggle, so a repeat has to be harmless.
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}
void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

// The given toggle must already be on. Otherwise, in a group that forbids switching off, the last
// of the others would find none on and turn itself back on.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Switching a toggle can run listeners that register or unregister toggles, so the loop goes
    // over a copy.
    auto list = toggles_;
    for (auto& r : list) {
        Toggle* t = r.get();
        if (!t || t == toggle) continue;
        if (sendCallback)
            t->setIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Toggle::Set refuses to turn off the last toggle of a group that forbids it, so the rule is
    // lifted for the loop and then restored. Listeners called meanwhile see it lifted.
    allowSwitchOff = true;
    auto list = toggles_;
    for (auto& r : list) {
        if (!r) continue;
        if (sendCallback)
            r->setIsOn(false);
        else
            r->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    // Dead handles go first, since front() is used below without a check.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->setIsOn(true);
        NotifyToggleOn(toggles_.front().get());
    }
    auto on = ActiveToggles();
    // The earliest registered toggle that is on wins, and the later ones go off.
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->setIsOn(false);
}

void ToggleGroup::Start() { EnsureValidState(); }
void ToggleGroup::OnEnable() {
    // Before Start has run, the check is left to Start.
    if (started()) EnsureValidState();
}

// ---------------------------------------------------------------- Toggle

void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = g;
    if (g) {
        g->RegisterToggle(this);
        // A toggle that joins while on turns the others off, so the newcomer wins over the one
        // that was on before.
        if (isOn_ && g->isActiveAndEnabled() && isActiveAndEnabled()) g->NotifyToggleOn(this);
    }
}

// If the only toggle that is on gets Set(false) in an active group that forbids switching off,
// isOn_ becomes false, AnyTogglesOn finds none, and isOn_ goes back to true. Listeners are then
// called with true. An inactive group or toggle skips the group's rules.
void Toggle::Set(bool on, bool sendCallback) {
    if (isOn_ == on) return;
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect();
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
    // Only alpha is written, so the graphic keeps its color.
    if (Graphic* g = graphic.get()) g->tint.a = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::Start() { PlayEffect(); }
void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->RegisterToggle(this);
    PlayEffect();
}
// Disabling does not take a toggle out of its group, so it still counts in AnyTogglesOn until it
// is destroyed or changes group.
void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

// ---------------------------------------------------------------- Slider

float Slider::Clamp(float v) const {
    // std::clamp needs its bounds in order, and the limits may be set with the minimum above the
    // maximum.
    float c = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) c = std::nearbyint(c);  // halves to even, as the original's rounding
    return c;
}

float Slider::value() const { return whole_ ? std::nearbyint(value_) : value_; }

void Slider::Set(float v, bool sendCallback) {
    float nv = Clamp(v);
    if (value_ == nv) return;
    value_ = nv;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(nv);
}

void Slider::setMinValue(float v) {
    if (min_ == v) return;
    min_ = v;
    Set(value_, true);
    // Set returns early when the value itself is unchanged, yet its place in the range has moved:
    // 5 in 0 to 10 sits at 0.5, but in -10 to 10 at 0.75.
    UpdateVisuals();
}
void Slider::setMaxValue(float v) {
    if (max_ == v) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::setWholeNumbers(bool on) {
    if (whole_ == on) return;
    whole_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 down to 0, a value of 7.5
    // gives -2.5 / -10 = 0.25.
    if (std::abs(max_ - min_) < 1e-6f) return 0;
    return std::clamp((value() - min_) / (max_ - min_), 0.0f, 1.0f);
}
void Slider::setNormalizedValue(float v) { setValue(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn(0, 0), mx(1, 1);
        auto* img = fill->gameObject()->GetComponent<Image>();
        // A filled image shows the value through its fill amount, so its anchors stay at the full
        // parent rectangle. Other fills are cut by anchors: at 0.25, from 0 to 0.25, or from 0.75
        // to 1 when reversed.
        if (img && img->type == Image::Type::Filled) {
            img->setFillAmount(n);
        } else if (reverse()) {
            mn[a] = 1 - n;
        } else {
            mx[a] = n;
        }
        fill->setAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 mn(0, 0), mx(1, 1);
        // Equal anchors pin the handle to one point along the axis, while it still spans the
        // parent across it.
        mn[a] = mx[a] = reverse() ? 1 - n : n;
        handle->setAnchors(mn, mx);
    }
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return isActiveAndEnabled() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The drag is measured in the rectangle the handle moves in, or the fill's parent when there
    // is no handle. With neither, dragging does nothing.
    RectTransform* container = handleRect ? handleRect->parentRect() : (fillRect ? fillRect->parentRect() : nullptr);
    if (!container) return;
    int a = axis();
    Rect r = container->rect();
    if (r.size()[a] <= 0) return;
    Vector2 local(0, 0);
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, e.position, local)) return;
    local -= r.position();
    // Subtracting the grab offset keeps the handle under the pointer where it was caught. In a
    // container 200 wide, a pointer at 60 with an offset of 10 gives 50 / 200 = 0.25.
    float v = std::clamp((local - offset_)[a] / r.size()[a], 0.0f, 1.0f);
    setNormalizedValue(reverse() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    // Cleared so that a press on the track is not shifted by the offset of an earlier grab.
    offset_ = {0, 0};
    Vector2 local(0, 0);
    RectTransform* handle = handleRect.get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, local)) {
        offset_ = local;  // grabbing the handle keeps the value where it is
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (!MayDrag(e)) return;
    UpdateDrag(e);
}

// Without the threshold, small movements already count as a drag and the value follows the pointer
// from the start.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly rather than through Set, so enabling calls no listeners even if the value
    // had to be brought into range.
    value_ = Clamp(value_);
    UpdateVisuals();
}

// ---------------------------------------------------------------- InputField

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which is one per code point:
// "aé" is three bytes and counts 2.
std::size_t CodePointCount(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
// The first n code points of s.
std::string FirstCodePoints(const std::string& s, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // The cut falls on the first byte of the next code point, so a multi-byte character is
            // not split. A shorter string comes back whole.
            if (count == n) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}
}  // namespace

void InputField::SetText(const std::string& t, bool sendCallback) {
    // Trimming comes before the comparison, so input that lies wholly past the limit leaves the
    // text equal and calls no listeners.
    std::string v = characterLimit > 0 ? FirstCodePoints(t, static_cast<std::size_t>(characterLimit)) : t;
    if (v == text_) return;
    text_ = std::move(v);
    UpdateLabel();
    if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) label->text = text_;
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callback, so one edit reports its end once, even if a listener ends it
    // again or a deselect follows Submit.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::AppendText(const std::string& utf8) {
    if (!focused_) return;
    if (characterLimit > 0 && CodePointCount(text_) >= static_cast<std::size_t>(characterLimit)) return;
    // SetText trims what does not fit: with a limit of 5 and 4 code points present, appending 3
    // keeps just the first.
    setText(text_ + utf8);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back over continuation bytes to the start of the last code point: for "aé", from index
    // 2 to 1, leaving "a".
    std::size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    setText(text_.substr(0, i));
}

void InputField::Submit() { DeactivateInputField(); }

InputField* InputField::Focused() {
    GameObject* go = EventSystem::current()->currentSelectedGameObject();
    auto* f = go ? go->GetComponent<InputField>() : nullptr;
    // Being selected is not enough: after Submit a field can still be selected but no longer takes
    // typing.
    return f && f->isFocused() ? f : nullptr;
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}
void InputField::OnDeselect() {
    // The edit ends while the field still counts as selected, so onEndEdit listeners run before
    // the selection flag and tint change.
    DeactivateInputField();
    Selectable::OnDeselect();
}
void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}
void InputField::Start() { UpdateLabel(); }

// ---------------------------------------------------------------- Dropdown

void Dropdown::Set(int v, bool sendCallback) {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. Otherwise an index out of range takes the nearest option: 7 of three options becomes
    // 2.
    if (options.empty()) return;
    v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (sendCallback) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}
void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}
void Dropdown::ClearOptions() {
    options.clear();
    // Reset directly, so clearing the list does not call onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The option list is public and can shrink without Set being called, so the index is checked
    // again here; with no valid option the caption is blank.
    const OptionData* shown =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[static_cast<std::size_t>(value_)] : nullptr;
    if (Text* t = captionText.get()) t->text = shown ? shown->text : "";
    if (Image* i = captionImage.get()) {
        i->sprite = shown ? shown->image : "";
        i->setEnabled(!i->sprite.empty());
    }
}

void Dropdown::Show() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    expanded_ = true;
}
void Dropdown::Hide() { expanded_ = false; }

void Dropdown::Choose(int index) {
    if (!expanded_) return;
    // Listeners run while the list is still marked open. Choosing the current option again calls
    // none, but still closes the list.
    setValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Closing needs no check, while opening goes through Show, which refuses when the control is
    // inactive or not interactable.
    if (expanded_)
        Hide();
    else
        Show();
}

void Dropdown::Start() { RefreshShownValue(); }
void Dropdown::OnDisable() {
    // A list left open would still count as expanded when the control is enabled again.
    Hide();
    Selectable::OnDisable();
}

}  // namespace engine
