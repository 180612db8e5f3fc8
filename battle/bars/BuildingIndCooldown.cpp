/*
 * Runs one linear tween from 0 to 1 and lets its value set the fill's width, position and tint.
 * Init comes before StartCooldown, as it supplies the building that gives the duration and the
 * renderer that takes the tint.
 */
#include "battle/bars/BuildingIndCooldown.h"

#include "battle/buildings/InGameBuilding.h"
#include "engine/Transform.h"
#include "engine/render/Renderers.h"

namespace qel {
namespace {
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
const engine::Color kGreen{0, 1, 0, 1};

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
}  // namespace

void BuildingIndCooldown::Init(InGameBuilding* building) {
    building_ = building;
    if (!enableColorChange) return;
    auto* fill = fillTransform.get();
    spriteRenderer_ = fill ? fill->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    // Without a sprite to tint, colouring stays off, also for a later Init.
    if (!spriteRenderer_) enableColorChange = false;
}

void BuildingIndCooldown::StartCooldown() {
    if (auto* fill = fillTransform.get()) {
        fill->setLocalScale({0, 1, 1});
        fill->setLocalPosition(startLocalPosition);
    }
    // The old tween has to go first, or two would write to the same fill.
    fillTween_.Kill();
    auto* building = building_.get();
    const float full = building ? building->GetCooldown().second : 0;
    // Shared by the getter and the setter, which outlive this call.
    auto progress = std::make_shared<float>(0.0f);
    engine::Ref<BuildingIndCooldown> self(this);
    fillTween_ = engine::Tweens::To(
                     this, [progress] { return *progress; },
                     [self, progress](float v) {
                         *progress = v;
                         // The bar may be gone while the tween still steps, so it is reached
                         // through a checked reference.
                         if (auto* s = self.get()) s->UpdateProgress(v);
                     },
                     1.0f, full)
                     .SetEase(engine::Ease::Linear);
}

void BuildingIndCooldown::StopCooldown() { fillTween_.Kill(); }

void BuildingIndCooldown::UpdateProgress(float v) {
    if (auto* fill = fillTransform.get()) {
        // With fullWidth 0.96 and v = 0.25 the centre moves by -0.36 and the left end stays at
        // -0.48.
        fill->setLocalScale({v, 1, 1});
        // Grows from the left end: the centre moves half the missing length to the left.
        fill->setLocalPosition(startLocalPosition + engine::Vector3((v - 1) * fullWidth * 0.5f, 0, 0));
    }
    if (!enableColorChange) return;
    // Two blends meet at yellow: v = 0.25 is halfway from red, v = 0.75 halfway to green.
    if (auto* renderer = spriteRenderer_.get())
        renderer->tint = v < 0.5f ? Mix(kRed, kYellow, 2 * v) : Mix(kYellow, kGreen, 2 * (v - 0.5f));
}

}  // namespace qel
