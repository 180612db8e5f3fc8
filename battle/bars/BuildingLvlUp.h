#pragma once
// A building's level-up place: its marker sprite and its effect, switched by the upgrade flow.
#include "engine/Object.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace qel {

class BuildingLvlUp : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> lvlUpSprite;
    engine::Ref<engine::ParticleSystem> lvlUpFx;

    void ShowLvlPlace();
    void HideLvlPlace();
    // Restarts the effect from its beginning.
    void PlayLvlFx();
    void StopLvlFx();
};

}  // namespace qel
