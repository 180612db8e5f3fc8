#pragma once
// A walker on the navigation mesh, steered by the crowd of its scene's mesh. Its object's
// position is the agent's feet. Agents step once a frame after the update phase, on game
// time, in creation order. Enabled, the agent stands on the nearest mesh point; disabled,
// it leaves its transform alone. Moving the transform of an enabled agent teleports it.
// Avoidance priority: the lower value wins; an agent gives way to a lower value and is
// never pushed by a higher one, equal values share the push.
#include "engine/Object.h"
#include "engine/nav/NavMesh.h"

#include <limits>

namespace engine {

class NavMeshAgent : public Component {
public:
    // How far from the mesh an agent may be enabled, warped or teleported.
    static constexpr float PlacementDistance = 2.0f;

    // Template values; changes apply from the next step.
    float speed() const { return speed_; }
    void setSpeed(float v) { speed_ = v; }
    float acceleration() const { return acceleration_; }
    void setAcceleration(float v) { acceleration_ = v; }
    float angularSpeed() const { return angularSpeed_; }  // degrees a second
    void setAngularSpeed(float v) { angularSpeed_ = v; }
    float radius() const { return radius_; }
    void setRadius(float v) { radius_ = v; }
    float height() const { return height_; }
    void setHeight(float v) { height_ = v; }
    int avoidancePriority() const { return priority_; }
    void setAvoidancePriority(int v);  // clamped to 0..99
    int areaMask() const { return areaMask_; }
    void setAreaMask(int mask) { areaMask_ = mask; }
    // Whether the agent writes its position and heading to the transform.
    bool updatePosition() const { return updatePosition_; }
    void setUpdatePosition(bool on) { updatePosition_ = on; }
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool on) { updateRotation_ = on; }

    // Sends the agent to the mesh point nearest to target; the path is planned in the next
    // step. False (and nothing changes) when disabled, off the mesh or target has no point.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }
    // Drops the path; the agent stands where it is.
    void ResetPath();
    // Halted, the agent stands at once and keeps its destination; resumed, it plans from
    // where it stands to the same destination.
    bool isStopped() const { return stopped_; }
    void setIsStopped(bool on);

    // Puts the agent and its transform at the mesh point nearest to position (within
    // PlacementDistance), dropping its path. False, and nothing moves, when there is none or
    // the agent is disabled.
    bool Warp(const Vector3& position);

    bool isOnNavMesh() const;
    bool pathPending() const;
    bool hasPath() const;
    // Status of the current path (invalid without one).
    NavMeshPathStatus pathStatus() const;
    // Distance left along the path; infinity while the path is pending, 0 without a path.
    float remainingDistance() const;
    Vector3 velocity() const;
    // A path from the agent's position on its area mask; false when it is off the mesh.
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavWorld;

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int priority_ = 50;
    int areaMask_ = NavMesh::AllAreas;
    bool updatePosition_ = true;
    bool updateRotation_ = true;

    Vector3 destination_{0, 0, 0};
    bool hasDestination_ = false;
    bool stopped_ = false;

    // Kept by the navigation layer: the scene whose mesh the agent walks, its crowd slot
    // (-1 when not placed) and the position it last wrote, to tell a teleport.
    int scene_ = 0;
    int crowdIndex_ = -1;
    Vector3 written_{0, 0, 0};
};

}  // namespace engine
