#pragma once
// A small world-space countdown, stepped by the per-second tick while enabled.
#include "engine/Object.h"

namespace engine {
class TextMesh;
}

namespace qel {

class CoolDown3DView : public engine::Component {
public:
    engine::Ref<engine::TextMesh> text;
    engine::Ref<engine::GameObject> container;

    void ShowTimer(float leftTime);
    float LeftTime() const { return leftTime_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Tick();
    void Refresh();

    float leftTime_ = 0;
};

}  // namespace qel
