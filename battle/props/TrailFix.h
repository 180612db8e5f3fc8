#pragma once
// Clears a reused object's trail just after it is switched on, so it draws no streak from
// where it last was.
#include "engine/Object.h"

namespace engine {
class TrailRenderer;
}

namespace qel {

class TrailFix : public engine::Component {
public:
    static constexpr float ClearDelay = 0.01f;

    engine::Ref<engine::TrailRenderer> trailRenderer;
    bool needsClear = false;
    float timer = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace qel
