/*
 * Counts down from each enable and clears the trail once in Update.
 */
#include "battle/props/TrailFix.h"

#include "engine/Time.h"
#include "engine/render/Renderers.h"

namespace qel {

void TrailFix::Awake() {
    // A renderer assigned beforehand is kept.
    if (!trailRenderer) trailRenderer = GetComponent<engine::TrailRenderer>();
}

void TrailFix::OnEnable() {
    timer = ClearDelay;
    needsClear = true;
}

void TrailFix::Update() {
    if (!needsClear) return;
    timer -= engine::Time::deltaTime();
    // A frame of 0.016 s already exceeds the 0.01 delay, so the first Update clears.
    if (timer > 0) return;
    if (auto* trail = trailRenderer.get()) trail->Clear();
    needsClear = false;
}

}  // namespace qel
