#pragma once
// The navigation state of one scene: its mesh, the query over it, the crowd of its agents
// and the sources it is built from. Created on demand for a scene and dropped when the
// scene unloads; all of them live in one engine::Global, so Engine::ResetAll clears them.
// Only the navigation layer uses this class; game code talks to NavMesh and NavMeshAgent.
#include "engine/Object.h"
#include "engine/nav/NavMesh.h"

#include <cstddef>
#include <memory>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

class NavMeshAgent;
class NavMeshSource;

class NavWorld {
public:
    explicit NavWorld(int scene);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // The scene's state, made on demand (which also hooks the frame and scene unloads).
    static NavWorld& ForScene(int scene);
    static NavWorld* Find(int scene);
    // The newest scene's state that holds a mesh, after pending rebuilds; null when none.
    static NavWorld* Current();
    // Rebuilds every scene whose sources changed.
    static void RefreshAll();
    static NavMeshBuildSettings& Settings();

    void AddSource(NavMeshSource* source);
    void RemoveSource(NavMeshSource* source);
    void MarkDirty() { dirty_ = true; }
    // Builds from the enabled sources now and places the enabled agents on the new mesh.
    bool Rebuild();
    void RefreshIfDirty();

    bool hasMesh() const { return mesh_ != nullptr; }
    std::size_t polygonCount() const;

    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) const;
    bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) const;

    // Agents, kept in creation order.
    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);
    bool Teleport(NavMeshAgent* agent, const Vector3& position);
    bool RequestTarget(NavMeshAgent* agent, const Vector3& target);
    void Halt(NavMeshAgent* agent);
    bool AgentPathPending(const NavMeshAgent* agent) const;
    bool AgentHasPath(const NavMeshAgent* agent) const;
    bool AgentPathPartial(const NavMeshAgent* agent) const;
    float AgentRemainingDistance(const NavMeshAgent* agent) const;
    Vector3 AgentVelocity(const NavMeshAgent* agent) const;
    std::size_t agentCount() const { return agents_.size(); }

    // One crowd step of dt seconds, then the priority pass, then the transforms.
    void Step(float dt);

private:
    struct Detour;
    static bool Walking(const NavMeshAgent& agent);
    bool Place(NavMeshAgent* agent, const Vector3& position, bool keepTarget);
    void ResolvePriorities(const std::vector<Ref<NavMeshAgent>>& agents, float dt, const std::vector<Vector3>& before);
    int FilterIndex(int areaMask);

    int scene_;
    bool dirty_ = true;
    std::vector<Ref<NavMeshSource>> sources_;  // creation order
    std::vector<Ref<NavMeshAgent>> agents_;    // creation order
    std::vector<int> filterMasks_;             // crowd filter slot -> area mask
    std::unique_ptr<Detour> dt_;
    dtNavMesh* mesh_ = nullptr;
};

}  // namespace engine
