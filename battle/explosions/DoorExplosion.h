#pragma once
// A breakable door: bound to its own MayExplode's explosion event, it lets the door fall
// loose (joint gone, every freeze of its body released) and lets it knock personages over.
#include "engine/Object.h"

namespace engine {
class Joint;
class Rigidbody;
}  // namespace engine

namespace qel {

class MayExplode;

class DoorExplosion : public engine::Component {
public:
    engine::Ref<engine::Joint> joint;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<MayExplode> mayExplode;

    void OnExplodeDoor();
};

}  // namespace qel
