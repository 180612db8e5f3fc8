#pragma once
// A mover that drives its object's navigation agent: enabled on every walk, sent to a
// point or, following an object, re-aimed at it every 0.5 s (the first re-aim when the
// running countdown expires); halted in place on Stop. Its speed is the agent's, set on
// the template: characteristic 2002 counts a personage's trench move points, not metres.
#include "combat/units/MoveBase.h"

namespace engine {
class NavMeshAgent;
}

namespace qel {

class NavMeshMove : public MoveBase {
public:
    static constexpr float POSITION_CHECK_TIME = 0.5f;

    void Initialize();
    void MoveTo(const engine::Vector3& position) override;
    void MoveTo(engine::Transform* target, bool updatePosition, const engine::Vector3& offset) override;
    void Stop() override;
    void SetWalkAnimation(bool isWalk);
    void EnableAgent();
    void DisableAgent();
    void OnSpeedChange() override {}
    void SetSpeedMulty(float /*speedMulty*/) override {}
    void ResetSpeedMulty() override {}
    engine::NavMeshAgent* Agent() const { return agent_.get(); }
    // Whether a mesh ray from secondPos towards firstPos meets an edge of the mesh.
    static bool HasObstacleInLine(const engine::Vector3& firstPos, const engine::Vector3& secondPos);

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<engine::GameObject> target_;
    engine::Ref<AnimatorHolder> animatorHolder_;
    float currentPositionCheckTime_ = 0;
    bool isPositionUpdated_ = false;
    bool isInitialized_ = false;
};

}  // namespace qel
