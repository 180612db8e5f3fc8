/*
 * Casts a ray at each physics step and moves a separate marker object to the point it hits, while
 * the marker's visibility follows this component's enabled state.
 */
#include "battle/props/HitPointView.h"

#include "engine/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace qel {

void HitPointView::Awake() {
    auto* view = targetView.get();
    if (!view) return;
    // It marks world points, so it must not ride along with this object.
    view->transform()->SetParent(nullptr);
    // Drops any scale left over from the former parent.
    view->transform()->setLocalScale({1, 1, 1});
    view->SetActive(false);
}

void HitPointView::OnEnable() {
    if (auto* view = targetView.get()) view->SetActive(true);
}

void HitPointView::OnDisable() {
    // The marker is no longer a child, so switching this object off would not hide it.
    if (auto* view = targetView.get()) view->SetActive(false);
}

void HitPointView::FixedUpdate() {
    auto* view = targetView.get();
    if (!view) return;
    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(transform()->position(), transform()->forward(), hit, MaxDistance,
                                                engine::LayerMask::DefaultRaycastLayers);
    // hit.point is used only after a successful cast; otherwise the marker is sent far away
    // instead of being hidden.
    view->transform()->setPosition(found ? hit.point : NoHit);
}

}  // namespace qel
