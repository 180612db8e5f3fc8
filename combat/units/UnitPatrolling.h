#pragma once
// Makes an idle battle unit wander: at once when it turns Idle, then every 7 to 15 s, it
// walks with the walk animation to a random point around its centre that the mesh reaches
// with at most one turn; it stops within about 0.71 of the point. Never while it still
// walks or its after-battle behaviour works.
#include "engine/Object.h"
#include "engine/Routine.h"

namespace qel {

class AfterBattleBehaviourBase;
class BattleUnitBase;
class NavMeshMove;
enum class BattleUnitState : int;

class UnitPatrolling : public engine::Component {
public:
    static constexpr float MIN_PATROLLING_DELAY = 7;
    static constexpr float MAX_PATROLLING_DELAY = 15;
    static constexpr float WALK_SPEED_MULTI = 0.2f;
    static constexpr int POINT_ATTEMPTS = 5;
    static constexpr int PATROL_AREA_MASK = 1;
    static constexpr float ARRIVE_SQUARED = 0.5f;

    // Template values.
    engine::Vector3 PatrollingAroundPoint{0, 0, 0};
    engine::Ref<engine::GameObject> PatroolingAroundTransform;
    bool PatrollingAroundUnit = false;
    engine::Ref<BattleUnitBase> unitBase;
    engine::Ref<AfterBattleBehaviourBase> afterBattleBehaviour;
    engine::Ref<NavMeshMove> move;

    float PatrollingRadius() const { return patrollingRadius_; }
    void SetPatrollingRadius(float r) { patrollingRadius_ = r; }
    void SetWalkSpeedMulti(float val) { walkSpeedMulti_ = val; }
    void StartPatrolling();
    void StopPatrolling();
    // A random point within the radius reachable by at most one turn; zero when none.
    engine::Vector3 FindPatrolPoint(const engine::Vector3& centre) const;
    engine::Vector3 MoveToPosition() const { return moveToPosition_; }
    bool IsFirstPatroll() const { return isFirstPatroll_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnUnitSetState(BattleUnitState state);
    bool MoveToRandomPosition();
    static engine::Routine Patrol(UnitPatrolling* self);
    static engine::Routine CheckArrival(UnitPatrolling* self);

    float patrollingRadius_ = 0;  // 0 on the template means 5
    float walkSpeedMulti_ = WALK_SPEED_MULTI;
    engine::Vector3 moveToPosition_{0, 0, 0};
    bool isFirstPatroll_ = true;
    engine::RoutineHandle patrol_;
    engine::RoutineHandle arrival_;
};

}  // namespace qel
