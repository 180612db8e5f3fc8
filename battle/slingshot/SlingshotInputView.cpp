/*
 * Filters pointer events through an enable flag and a screen zone, then relays them as start,
 * update and release events. The events and the flag are one shared state for all instances, while
 * the dragging flag belongs to each view. Updates and the release pass only after an accepted
 * press.
 */
#include "battle/slingshot/SlingshotInputView.h"

#include "engine/Statics.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"

namespace qel {
namespace {
struct InputState {
    engine::Event<engine::Vector2> onStartDrag;
    engine::Event<engine::Vector2> onDragUpdated;
    engine::Event<engine::Vector2> onRelease;
    bool isEnableInput = false;
};
InputState& S() { return engine::Global<InputState>(); }
}  // namespace

engine::Event<engine::Vector2>& SlingshotInputView::OnStartDrag() { return S().onStartDrag; }
engine::Event<engine::Vector2>& SlingshotInputView::OnDragUpdated() { return S().onDragUpdated; }
engine::Event<engine::Vector2>& SlingshotInputView::OnRelease() { return S().onRelease; }
void SlingshotInputView::EnableInput() { S().isEnableInput = true; }
void SlingshotInputView::DisableInput() { S().isEnableInput = false; }
bool SlingshotInputView::IsEnableInput() { return S().isEnableInput; }

void SlingshotInputView::OnPointerDown(engine::PointerEventData& e) {
    if (!IsEnableInput()) return;
    // The zone is tested at the press only, so a drag may leave it and still be updated and
    // released. With no zone set, no drag can start.
    if (!inputZone || !engine::RectTransformUtility::RectangleContainsScreenPoint(inputZone.get(), e.position)) return;
    // Set before the event, so a listener that asks IsDragging already gets the new state.
    isDragging_ = true;
    OnStartDrag().Invoke(e.position);
}

void SlingshotInputView::OnDrag(engine::PointerEventData& e) {
    if (IsEnableInput() && isDragging_) OnDragUpdated().Invoke(e.position);
}

void SlingshotInputView::OnPointerUp(engine::PointerEventData& e) {
    if (!IsEnableInput() || !isDragging_) return;
    isDragging_ = false;
    OnRelease().Invoke(e.position);
}

void SlingshotInputView::Update() {
    if (!isDragging_ || !IsEnableInput() || !engine::Input::GetMouseButton(0)) return;
    const engine::Vector3 p = engine::Input::mousePosition();
    // A frame in which the pointer moves can raise this event twice, from here and from OnDrag.
    OnDragUpdated().Invoke(engine::Vector2(p.x, p.y));
}

}  // namespace qel
