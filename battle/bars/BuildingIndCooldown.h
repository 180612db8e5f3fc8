#pragma once
// A building's cooldown bar in the world: empty at each cooldown start, growing from its
// left end to full over the building's whole cooldown, tinted red to yellow to green.
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
}

namespace qel {

class InGameBuilding;

class BuildingIndCooldown : public engine::Component {
public:
    engine::Ref<engine::Transform> fillTransform;
    bool enableColorChange = true;
    // The fill's length at full scale, and its local position there.
    float fullWidth = 0.96f;
    engine::Vector3 startLocalPosition{0, 0, 0};

    void Init(InGameBuilding* building);
    void StartCooldown();
    void StopCooldown();
    void UpdateProgress(float v);

private:
    engine::Ref<InGameBuilding> building_;
    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
    engine::Tween fillTween_;
};

}  // namespace qel
