#pragma once
// Keeps an object's world rotation as it was when created, whatever its parent does.
#include "engine/Object.h"

namespace qel {

class IgnoreRotate : public engine::Component {
public:
    void Awake() override { defaultRotation_ = transform()->rotation(); }
    void LateUpdate() override { transform()->setRotation(defaultRotation_); }

private:
    engine::Quaternion defaultRotation_{1, 0, 0, 0};
};

}  // namespace qel
