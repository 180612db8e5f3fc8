#pragma once
// The slingshot's input zone on the HUD: a press inside the zone starts a drag, moves and
// the held button update it, the release ends it. The three are relayed as static events
// with the pointer's screen position, so the drag, the control panel and the tutorial hand
// all listen without knowing the view.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class RectTransform;
}

namespace qel {

class SlingshotInputView : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
public:
    // Scene value: presses outside it are ignored.
    engine::Ref<engine::RectTransform> inputZone;

    static engine::Event<engine::Vector2>& OnStartDrag();
    static engine::Event<engine::Vector2>& OnDragUpdated();
    static engine::Event<engine::Vector2>& OnRelease();

    static void EnableInput();
    static void DisableInput();
    static bool IsEnableInput();

    bool IsDragging() const { return isDragging_; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // A held button updates the drag every frame, moving or not.
    void Update() override;

private:
    bool isDragging_ = false;
};

}  // namespace qel
