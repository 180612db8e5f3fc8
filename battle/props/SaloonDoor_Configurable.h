#pragma once
// A physics-driven swing door: Setup hinges the door's body to the frame's with a
// configurable joint at the door's edge, swinging up to maxSwing either way about its up
// axis and sprung back to rest.
#include "engine/Object.h"

namespace engine {
class Rigidbody;
}

namespace qel {

class SaloonDoor_Configurable : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> frame;
    bool hingeOnLeft = true;
    // How far inside the door's edge the hinge sits.
    float inset = 0.005f;
    float maxSwing = 95;
    float spring = 280;
    float damper = 8;

    // Nothing without a frame.
    void Setup();
};

}  // namespace qel
