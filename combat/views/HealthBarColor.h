#pragma once
// The bar of units and shelters: a fill coloured by the unit's side, the rounded-up value,
// turned to face the camera; it hides on death and, with autoHide, 3 s after its last update.
#include "core/delay/DelayCallManager.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class TextMesh;
class SpriteRenderer;
}

namespace qel {

class HealthBarColor : public engine::Component {
public:
    engine::Color PlayerColor = engine::Color(engine::Color32(168, 254, 56, 255));
    engine::Color EnemyColor = engine::Color(engine::Color32(229, 60, 0, 255));
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::SpriteRenderer> fillImage;
    engine::Ref<engine::TextMesh> countText;
    bool alwaysShow = false;
    bool autoHide = false;

    static constexpr float kAutoHideSeconds = 3;
    static constexpr float kAnimationDelay = 0.015f;
    static constexpr float kFillSeconds = 0.1f;

    void SetMaxValue(float val);
    void UpdateValue(float val);
    void Show();
    void Hide(float delay, bool onDeath);
    void AnimatedChange();
    float CurrentValue() const { return currentValue_; }
    float MaxValue() const { return maxValue_; }
    // currentValue / maxValue in [0, 1]; 0 when the maximum is 0.
    float Ratio() const;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    float currentUpdateTime_ = 0;
    float healthBarWidth_ = 1;
    float currentValue_ = 0;
    float maxValue_ = 0;
    DelayCallManager::DelayCallData animatedChangeDelay_;
    // The fill's own tweens, killed by handle (no search through every running tween).
    engine::Tween fillMove_;
    engine::Tween fillScale_;
};

}  // namespace qel
