#pragma once
// The flourish of a building reaching its next stage: the model shrinks away spinning and
// rising, comes back as the next stage with a turn, and lands with a shake.
#include "engine/Object.h"
#include "engine/Transform.h"

#include <functional>

namespace engine {
class ParticleSystem;
}

namespace qel {

class StagesView;

class BuildingDoneAnimation : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> startParticle;
    engine::Ref<engine::ParticleSystem> poofParticle;
    // The stages container being animated; taken from the stages view at the start.
    engine::Ref<engine::Transform> view;

    void StartAnimation(std::function<void()> onComplete, StagesView* stagesView, int nextStage);
    // Stage 0 of the object's own view, animated to stage 1.
    void TestPlay();

private:
    void Rise(StagesView* stagesView, int nextStage, std::function<void()> onComplete);
    void Return(StagesView* stagesView, int nextStage, std::function<void()> onComplete);
    void Land(std::function<void()> onComplete);
};

}  // namespace qel
