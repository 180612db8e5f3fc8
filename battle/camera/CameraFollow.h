#pragma once
// A simple follow camera for a player and an optional second target: it hovers over the
// middle of the two at a fixed height and slides to bring a target that left the view back.
#include "engine/Object.h"

namespace qel {

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> target;
    float cameraHeight = 10;
    float cameraDistance = 10;
    engine::Vector3 cameraOffset{0, 0, 0};

    void Start() override;
    void LateUpdate() override;
};

}  // namespace qel
