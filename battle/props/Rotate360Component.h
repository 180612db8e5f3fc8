#pragma once
// Spins its object about an axis without stopping, one turn every rotationSpeed seconds,
// from its rest pose each time it is switched on.
#include "engine/Object.h"

namespace qel {

class Rotate360Component : public engine::Component {
public:
    engine::Vector3 rotationAxis{0, 1, 0};
    // Seconds per full turn.
    float rotationSpeed = 1;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spin();
};

}  // namespace qel
