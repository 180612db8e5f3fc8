#pragma once
// A camera-facing health bar with its number, on a world-space canvas: hidden at full health
// unless always shown, the fill easing to the new share in real time.
#include "engine/Object.h"

namespace engine {
class Camera;
class Image;
class Text;
}  // namespace engine

namespace qel {

class ShowableComponent;

class HealthBarCanvas : public engine::Component {
public:
    static constexpr float FillDuration = 0.2f;
    static constexpr float HideDuration = 0.25f;

    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Text> countText;
    bool alwaysShow = false;
    float currentValue = 0;
    float maxValue = 0;

    void SetMaxValue(float v);
    void UpdateValue(float v);
    void Show();
    // Hidden unless always shown, but always on death.
    void Hide(float delay, bool onDeath);
    // The share the fill goes to: 0 when the maximum is 0 or less.
    float FillShare() const;

    void Start() override;
    void LateUpdate() override;

private:
    void SetCount(float v);
    void AnimateFill();

    engine::Ref<engine::Camera> mainCamera_;
};

}  // namespace qel
