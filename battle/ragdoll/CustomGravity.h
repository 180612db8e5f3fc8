#pragma once
// Lets a rigid body fall with its own gravity: the engine's is switched off for it and an
// acceleration (whatever the mass) of globalGravity x gravityScale is added every step.
#include "engine/FramePhases.h"
#include "engine/Object.h"

namespace engine {
class Rigidbody;
}

namespace qel {

class CustomGravity : public engine::Component {
public:
    static constexpr float globalGravity = -9.81f;
    float gravityScale = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Pull();
    engine::Ref<engine::Rigidbody> m_rb;
    engine::FramePhases::Handle handle_ = 0;
};

}  // namespace qel
