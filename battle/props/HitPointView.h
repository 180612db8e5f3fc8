#pragma once
// Marks where the object's forward ray meets something, up to 100 away; far off when it
// meets nothing.
#include "engine/Object.h"

namespace qel {

class HitPointView : public engine::Component {
public:
    static constexpr float MaxDistance = 100;
    static constexpr engine::Vector3 NoHit{9999, 9999, 9999};

    engine::Ref<engine::GameObject> targetView;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
};

}  // namespace qel
