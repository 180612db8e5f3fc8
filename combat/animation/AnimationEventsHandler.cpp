/*
 * Passes clip events on by name and reports the object's enabling and disabling, leaving all
 * reactions to subscribers.
 */
#include "combat/animation/AnimationEventsHandler.h"

namespace qel {

void AnimationEventsHandler::SendAnimationEvent(const std::string& eventName) {
    if (!OnEvent.Empty()) OnEvent.Invoke(eventName);
}

// Drops only the OnEvent subscribers; those of the enable and disable events stay.
void AnimationEventsHandler::ClearInvocationList() { OnEvent.Clear(); }

void AnimationEventsHandler::OnEnable() { OnEnableEvent.Invoke(); }

void AnimationEventsHandler::OnDisable() { OnDisableEvent.Invoke(); }

}  // namespace qel
