/*
 * Looks up a shell's rigid body and collider on first request, then reuses them; references the
 * template already set are kept.
 */
#include "battle/shells/ShellParameters.h"

#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace qel {

engine::Rigidbody* ShellParameters::RB() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    return rb.get();
}

engine::Collider* ShellParameters::Collider() {
    if (!collider) collider = GetComponent<engine::Collider>();
    return collider.get();
}

}  // namespace qel
