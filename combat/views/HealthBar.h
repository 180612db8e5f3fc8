#pragma once
// The older bar: pops in and out with a scale pulse and keeps a fixed heading.
#include "core/delay/DelayCallManager.h"
#include "engine/Object.h"

namespace engine {
class TextMesh;
}

namespace qel {

class HealthBar : public engine::Component {
public:
    engine::Ref<engine::GameObject> barParent;
    engine::Ref<engine::GameObject> fillTransform;
    engine::Ref<engine::TextMesh> hpCountText;
    bool ignoreHide = false;

    void SetMaxValue(float val);
    void UpdateValue(float val);
    void Show(float delay);
    void Hide(float delay, bool onDeath);
    void AnimatedChange();
    bool Hided() const { return hided_; }
    float Ratio() const;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    float currentUpdateTime_ = 0;
    float currentValue_ = 0;
    float maxValue_ = 0;
    bool hided_ = false;
    DelayCallManager::DelayCallData animatedChangeDelay_;
};

}  // namespace qel
