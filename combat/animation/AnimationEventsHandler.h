#pragma once
// Sits on the animator's own object and turns the clips' events into one event carrying
// the event's name, so the unit's components (the spell caster, battle units, the throw)
// need not sit beside the animator. Also tells when the animator's object is switched on
// or off, so the holder can set its remembered speeds again.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/anim/IAnimationEventReceiver.h"

#include <string>

namespace qel {

class AnimationEventsHandler : public engine::Component, public engine::IAnimationEventReceiver {
public:
    engine::Event<std::string> OnEvent;
    engine::Event<> OnEnableEvent;
    engine::Event<> OnDisableEvent;

    // What the clips call.
    void SendAnimationEvent(const std::string& eventName);
    void ClearInvocationList();

    void OnAnimationEvent(const std::string& eventName) override { SendAnimationEvent(eventName); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qel
