#pragma once
// Taps straight on the UI model's event system, between frames and without Input, for
// window tests that only need a button's handler to run.
#include "engine/World.h"
#include "engine/ui/UI.h"

namespace qel::test {

inline engine::Vector2 CenterOf(const engine::Component* c) {
    auto corners = engine::RectOf(c)->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

inline void Tap(const engine::Component* c) {
    const auto p = CenterOf(c);
    engine::EventSystem::current()->PointerDown(p);
    engine::EventSystem::current()->PointerUp(p);
}

}  // namespace qel::test
