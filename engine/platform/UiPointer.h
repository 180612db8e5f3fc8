#pragma once
// Pointer input handed to the UI's event system, in screen pixels (origin bottom left).
#include "engine/Object.h"

namespace engine::platform {

// The mouse is pointer -1 (it keeps hovering after a release); touches take 0, 1, ...
constexpr int kMousePointer = -1;

void UiPointerDown(int pointerId, Vector2 screen);
void UiPointerMove(int pointerId, Vector2 screen);
void UiPointerUp(int pointerId, Vector2 screen);
void UiPointerCancelAll();

}  // namespace engine::platform
