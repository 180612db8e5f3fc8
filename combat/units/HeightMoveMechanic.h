#pragma once
// A melee unit's answer to a target on a level the mesh reaches only by a long detour
// (a path more than twice the straight distance): it walks to the foot of that level,
// stops below the target and plays "Scream" until the target comes down or the detour
// shrinks. Runs its target check every 1 s while the unit is in Battle.
#include "engine/Object.h"
#include "engine/Routine.h"

namespace qel {

class AnimatorHolder;
class BattleUnitBase;
class NavMeshMove;
enum class BattleUnitState : int;

class HeightMoveMechanic : public engine::Component {
public:
    static constexpr float HEIGHT_DIFFERENCE = 1.0f;
    static constexpr float DETOUR_RATIO = 2.0f;
    static constexpr float CHECK_TIME = 1.0f;

    // Set on the template.
    engine::Ref<NavMeshMove> move;
    engine::Ref<BattleUnitBase> unit;
    engine::Ref<AnimatorHolder> animatorHolder;

    // Whether the unit must wait below instead of walking straight at the target.
    bool NeedUseHeightMechanic(const engine::Vector3& targetPosition);
    engine::Vector3 GetWaitPosition(const engine::Vector3& needPosition);
    static float GetPathLength(const std::vector<engine::Vector3>& corners);
    bool IsReachRoofPosition() const;
    void StopWork(bool stopMove);

    bool IsWorkNow() const { return isWorkNow_; }
    engine::Vector3 WaitPosition() const { return waitPosition_; }
    static bool IsZero(const engine::Vector3& v) { return glm::dot(v, v) < 1e-10f; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnUnitSetState(BattleUnitState state);
    void SetScream(bool on);
    static engine::Routine CheckTarget(HeightMoveMechanic* self);
    static engine::Routine CheckHeight(HeightMoveMechanic* self);

    bool isWorkNow_ = false;
    engine::Vector3 targetPosition_{0, 0, 0};
    engine::Vector3 waitPosition_{0, 0, 0};
    engine::RoutineHandle checkTarget_;
    engine::RoutineHandle checkHeight_;
};

}  // namespace qel
