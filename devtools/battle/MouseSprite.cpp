/*
 * Places the sprite under the pointer each frame by one of two routes: on the canvas's rectangle
 * for a screen-space canvas, or at a fixed depth before the main camera otherwise. Awake makes
 * that choice once, so a later change of parent or render mode is not noticed.
 */
#include "devtools/battle/MouseSprite.h"

#include "engine/World.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace qel::devtools {

void MouseSprite::Awake() {
    canvas = GetComponentInParent<engine::Canvas>();
    auto* c = canvas.get();
    isInCanvas = c && c->renderMode() != engine::RenderMode::WorldSpace;
    if (c) rectTransform = c->GetComponent<engine::RectTransform>();
}

void MouseSprite::Update() {
    using engine::Input;
    // Only the view is switched. Were it this component's own object, Update would stop and a
    // second click could not bring it back.
    if (Input::GetMouseButtonDown(1))
        if (auto* v = view.get()) v->SetActive(!v->activeSelf());
    Input::SetCursorVisible(false);

    const engine::Vector3 mouse = Input::mousePosition();
    if (isInCanvas) {
        auto* rect = rectTransform.get();
        const engine::Vector2 screen(mouse.x, mouse.y);
        // With the pointer outside the rectangle, no position is set and the sprite stays where it
        // was.
        engine::Vector3 world{0, 0, 0};
        // The canvas's own ray: straight in for an overlay, its camera's for a camera canvas.
        if (rect && engine::RectTransformUtility::RectangleContainsScreenPoint(rect, screen) &&
            engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screen, world))
            transform()->setPosition(world);
    } else if (auto* camera = engine::Camera::main()) {
        transform()->setPosition(camera->ScreenToWorldPoint({mouse.x, mouse.y, kDepth}));
    }

    const bool pressed = Input::GetMouseButton(0);
    transform()->setLocalScale(pressed ? engine::Vector3(1, kPressedScaleY, 1) : engine::Vector3(1, 1, 1));
}

void MouseSprite::OnDisable() { engine::Input::SetCursorVisible(true); }

}  // namespace qel::devtools
