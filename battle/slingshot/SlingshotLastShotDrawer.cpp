/*
 * Shows or hides the distance label and landing marker of a stored shot. Init stores the shot and
 * draws it, and Draw can repeat it from the stored values.
 */
#include "battle/slingshot/SlingshotLastShotDrawer.h"

#include "engine/World.h"
#include "engine/render/Renderers.h"

#include <fmt/format.h>

#include <cmath>

namespace qel {

void SlingshotLastShotDrawer::Awake() { Cleanup(); }

void SlingshotLastShotDrawer::Init(const std::vector<engine::Vector3>& positions, float power,
                                   const engine::Vector3& explosivePoint) {
    if (positions.empty()) {
        // Only hides the marker; the previously stored shot stays readable through the getters.
        Cleanup();
        return;
    }
    lastPositions_ = positions;
    lastPower_ = power;
    lastExplosivePoint_ = explosivePoint;
    Draw();
}

void SlingshotLastShotDrawer::Draw() {
    if (auto* text = powerText.get()) {
        // Rounded up to whole feet: 10.3 gives 20.6 and shows 21ft.
        text->text = fmt::format("{0}ft", static_cast<int>(std::ceil(lastPower_ * 2)));
        text->gameObject()->SetActive(true);
    }
    if (auto* point = pointTr.get()) {
        point->setPosition(lastExplosivePoint_);
        // The world position must be set first: it places x and z, then the local height is
        // overwritten with the fixed one.
        auto local = point->localPosition();
        local.y = kMarkerLocalY;
        point->setLocalPosition(local);
        point->gameObject()->SetActive(true);
    }
}

void SlingshotLastShotDrawer::Cleanup() {
    if (auto* text = powerText.get()) text->gameObject()->SetActive(false);
    if (auto* point = pointTr.get()) point->gameObject()->SetActive(false);
}

}  // namespace qel
