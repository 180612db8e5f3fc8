/*
 * Passes its object's trigger enter, exit and stay callbacks straight on to three events. Nothing
 * is stored or filtered, so a subscriber that needs to know who is inside must keep track itself.
 */
#pragma once
// Relays its object's trigger-zone notices as events.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/physics/Collision.h"

namespace qel {

class TriggerEventsHandler : public engine::Component, public engine::ITriggerReceiver {
public:
    engine::Event<engine::Collider*> OnZoneEnterEvent;
    engine::Event<engine::Collider*> OnZoneExitEvent;
    engine::Event<engine::Collider*> OnZoneStayEvent;

    void OnTriggerEnter(engine::Collider& other) override { OnZoneEnterEvent.Invoke(&other); }
    void OnTriggerExit(engine::Collider& other) override { OnZoneExitEvent.Invoke(&other); }
    void OnTriggerStay(engine::Collider& other) override { OnZoneStayEvent.Invoke(&other); }
};

}  // namespace qel
