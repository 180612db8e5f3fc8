#pragma once
// Relays its object's trigger enters and exits as events.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/physics/Collision.h"

namespace qel {

class TriggerObserver : public engine::Component, public engine::ITriggerReceiver {
public:
    engine::Event<engine::Collider*> TriggerEnter;
    engine::Event<engine::Collider*> TriggerExit;

    void OnTriggerEnter(engine::Collider& other) override { TriggerEnter.Invoke(&other); }
    void OnTriggerExit(engine::Collider& other) override { TriggerExit.Invoke(&other); }
};

}  // namespace qel
