/*
 * Forwards pointer events to the current EventSystem, looked up anew on each call, and drops them
 * when there is none; nothing is queued for later.
 */
#include "engine/platform/UiPointer.h"

#include "engine/ui/EventSystem.h"

namespace engine::platform {

void UiPointerDown(int id, Vector2 s) {
    if (auto* es = EventSystem::current()) es->PointerDown(s, id);
}
void UiPointerMove(int id, Vector2 s) {
    if (auto* es = EventSystem::current()) es->PointerMove(s, id);
}
void UiPointerUp(int id, Vector2 s) {
    if (auto* es = EventSystem::current()) es->PointerUp(s, id);
}
void UiPointerCancelAll() {
    if (auto* es = EventSystem::current()) es->CancelAll();
}

}  // namespace engine::platform
