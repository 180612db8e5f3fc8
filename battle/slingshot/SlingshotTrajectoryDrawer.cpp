/*
 * Lays a pool of dots along a straight line that follows a throw's heading and dips by a fixed
 * angle. Awake fills the pool and fetches the two materials; Draw positions and activates the
 * dots, UpdateColor picks their material and colour, and Hide deactivates them. The line's length
 * is a setting, so the strength of the throw shows only in the colour.
 */
#include "battle/slingshot/SlingshotTrajectoryDrawer.h"

#include "battle/slingshot/SlingshotDragView.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace qel {
void SlingshotTrajectoryDrawer::Awake() {
    low_ = engine::Materials::Get(lowPowerMaterial);
    high_ = engine::Materials::Get(highPowerMaterial);
    for (int i = 0; i < sphereCount; ++i) {
        auto* dot = engine::Templates::Instantiate(spherePrefab, transform());
        if (!dot) {
            engine::Log::Error("[SlingshotTrajectoryDrawer] => Awake. No dot template {}", spherePrefab);
            // Stops at the first failure; the other methods loop over whatever was made, so an
            // empty pool is harmless to them.
            return;
        }
        dot->SetActive(false);
        spheres_.emplace_back(dot);
        renderers_.emplace_back(dot->GetComponentInChildren<engine::Renderer>(true));
    }
}

void SlingshotTrajectoryDrawer::Draw(const engine::Vector3& startPosition, const engine::Vector3& force) {
    engine::Vector3 flat(force.x, 0, force.z);
    const float flatLength = std::hypot(flat.x, flat.z);
    // A throw with no horizontal part falls back to world +Z, so the row still has a direction.
    flat = flatLength <= 1e-5f ? engine::Vector3(0, 0, 1) : flat / flatLength;
    // World forward tilted down by `angle`, turned to look along the throw.
    const float a = glm::radians(angle);
    const engine::Vector3 dir = flat * std::cos(a) + engine::Vector3(0, -std::sin(a), 0);
    const engine::Vector3 end = startPosition + dir * length;
    const int n = static_cast<int>(spheres_.size());
    // The offset as a share of the length, so the first dot starts a little away from the thrower.
    const float first = length > 0 ? offset / length : 0;
    for (int i = 0; i < n; ++i) {
        auto* dot = spheres_[static_cast<std::size_t>(i)].get();
        if (!dot) continue;
        // Spreads the dots evenly from the offset to the end: with the defaults they sit 0.5, 3.4,
        // 6.3, 9.2, 12.1 and 15 units along. A single dot stays at the offset, which also avoids
        // dividing by zero.
        const float along = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
        const float t = std::clamp(first + along * (1 - first), 0.0f, 1.0f);
        dot->transform()->setPosition(startPosition + (end - startPosition) * t);
        if (!dot->activeSelf()) dot->SetActive(true);
    }
}

engine::Color SlingshotTrajectoryDrawer::DistanceColor(float power) {
    using View = SlingshotDragView;
    // Green at 10.5 turns to yellow at 30, with the midpoint at 20.25; from there to 51 it turns
    // to red. Values outside both bands are grey.
    if (power >= kMinThrowDistance && power < 30)
        return engine::Color::Lerp(View::kGreen, View::kYellow, std::clamp((power - kMinThrowDistance) / 19.5f, 0.0f, 1.0f));
    if (power >= 30 && power <= 51) return engine::Color::Lerp(View::kYellow, View::kRed, std::clamp((power - 30) / 21, 0.0f, 1.0f));
    return kGrey;
}

void SlingshotTrajectoryDrawer::UpdateColor(float power) {
    const bool low = power < kMinThrowDistance;
    const engine::Color color = DistanceColor(power);
    for (auto& ref : renderers_) {
        auto* renderer = ref.get();
        if (!renderer) continue;
        const engine::Material& wanted = low ? low_ : high_;
        // Same name, same capacity: the copy reuses the dot's own storage.
        if (renderer->material.name != wanted.name) renderer->material = wanted;
        // Set on every call, even when the material stays the same, because the high-power colour
        // changes with the distance.
        renderer->material.color = low ? wanted.color : color;
    }
}

void SlingshotTrajectoryDrawer::Hide() {
    for (auto& dot : spheres_)
        if (auto* go = dot.get()) go->SetActive(false);
}

std::vector<engine::Vector3> SlingshotTrajectoryDrawer::GetPositions() const {
    std::vector<engine::Vector3> positions;
    positions.reserve(spheres_.size());
    for (auto& dot : spheres_)
        if (auto* go = dot.get()) positions.push_back(go->transform()->position());
    return positions;
}

}  // namespace qel
