#pragma once
// A building model shown in stages: the children of a container, either one at a time or
// stacked (every stage from the current one on). A stage change can bump the model.
#include "engine/Object.h"
#include "engine/Transform.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace qel {

class StagesView : public engine::Component {
public:
    // Whose children are the stages; the view's own object when not set.
    engine::Ref<engine::Transform> container;
    bool single = false;
    engine::Ref<engine::ParticleSystem> changeStageParticle;

    void Initialization();
    void SetStage(int stage, bool withBump);
    void SetMaxStage(bool withBump);
    int MaxStage();
    engine::Transform* GetViewTransform();
    int currentStage() const { return currentStage_; }
    const std::vector<engine::Ref<engine::Transform>>& stages() const { return stages_; }

    void Awake() override;

private:
    std::vector<engine::Ref<engine::Transform>> stages_;
    bool initialized_ = false;
    engine::Vector3 defaultScale_{1, 1, 1};
    int currentStage_ = -1;
};

}  // namespace qel
