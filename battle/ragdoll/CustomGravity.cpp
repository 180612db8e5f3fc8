/*
 * Swaps the engine's gravity for a force applied before each physics step while the component is
 * enabled.
 */
#include "battle/ragdoll/CustomGravity.h"

#include "engine/physics/Rigidbody.h"

namespace qel {

void CustomGravity::OnEnable() {
    m_rb = GetComponent<engine::Rigidbody>();
    if (m_rb) m_rb->setUseGravity(false);
    // The callback holds a handle, so it does nothing once the component is gone.
    handle_ = engine::FramePhases::Register(engine::FramePhase::BeforeFixedStep, 0, [ref = engine::Ref<CustomGravity>(this)] {
        if (auto* g = ref.get()) g->Pull();
    });
}

void CustomGravity::OnDisable() {
    engine::FramePhases::Unregister(handle_);
    handle_ = 0;
}

void CustomGravity::Pull() {
    // A gravityScale of 2 gives -19.62 along y.
    if (m_rb) m_rb->AddForce(engine::Vector3(0, globalGravity * gravityScale, 0), engine::ForceMode::Acceleration);
}

}  // namespace qel
