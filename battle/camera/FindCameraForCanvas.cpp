/*
 * Assigns the main camera on waking, then checks each frame and assigns it again only when the
 * canvas has none.
 */
#include "battle/camera/FindCameraForCanvas.h"

#include "engine/platform/Camera.h"
#include "engine/ui/Canvas.h"

namespace qel {

void FindCameraForCanvas::Awake() {
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    if (auto* c = canvas.get()) c->worldCamera = engine::Camera::main();
}

void FindCameraForCanvas::Update() {
    auto* c = canvas.get();
    if (c && !c->worldCamera) c->worldCamera = engine::Camera::main();
}

}  // namespace qel
