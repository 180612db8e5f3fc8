#pragma once
// The physical parts of a shell, set on its template: its rigid body and its collider.
#include "engine/Object.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace qel {

class ShellParameters : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> collider;

    // The object's own when the template left them unset.
    engine::Rigidbody* RB();
    engine::Collider* Collider();
};

}  // namespace qel
