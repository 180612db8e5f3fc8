/*
 * Keeps one navigation world per scene handle, with a mesh, a query object for path questions and
 * a crowd that moves the agents. A change of sources sets a dirty flag; the next refresh rebuilds
 * the mesh and places the agents again in a new crowd. Once a frame, StepAll refreshes the worlds
 * and steps them: moved transforms are taken in, the crowd updates, overlaps are solved again by
 * priority, and the results go back to the transforms. An agent's crowdIndex_ belongs to the
 * present crowd, so dt_ and the index are checked before use.
 */
#include "engine/nav/NavWorld.h"

#include "engine/FramePhases.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSource.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

// A route of more polygons comes back cut short, and CalculatePath then reports it as partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr int kMaxCrowdAgents = 128;
// The crowd is set up with this radius and ParamsFor clamps to it, so the two stay in step.
constexpr float kMaxAgentRadius = 2.0f;
constexpr float kCompleteTolerance = 0.05f;
constexpr float kTeleportThreshold = 1e-4f;
// The share of an overlap that one collision iteration resolves (as the crowd's own pass).
constexpr float kCollisionResolveFactor = 0.7f;
constexpr int kCollisionIterations = 4;

struct NavState {
    std::map<int, std::unique_ptr<NavWorld>> worlds;  // by scene handle: newest last
    NavMeshBuildSettings settings;
    bool hooked = false;
};
NavState& State() { return Global<NavState>(); }

const char kOwner = 0;  // handler key of the layer's scene subscription

// Refreshing first means that the agents step on a mesh that matches the current sources, and it
// happens even when dt is 0 and Step moves nothing.
void StepAll() {
    const float dt = Time::deltaTime();
    NavWorld::RefreshAll();
    // Copy the keys: an agent callback may create or drop a scene's state.
    std::vector<int> scenes;
    for (auto& [scene, world] : State().worlds) scenes.push_back(scene);
    for (int scene : scenes)
        if (auto* w = NavWorld::Find(scene)) w->Step(dt);
}

// ForScene calls this before it makes a world, so the unload handlers exist before there is state
// to drop; the flag keeps them from being added twice.
void Hook() {
    auto& s = State();
    if (s.hooked) return;
    s.hooked = true;
    // Both are forgotten by Engine::ResetAll together with this state.
    FramePhases::Register(FramePhase::AfterUpdate, 0, &StepAll);
    // A level's mesh goes before its objects do; their agents and sources then find nothing
    // to leave. The second drop catches state made again while the objects went.
    SceneManager::sceneUnloading().Add(HandlerKey(&kOwner), [](Scene scene) { State().worlds.erase(scene.handle); });
    SceneManager::sceneUnloaded().Add(HandlerKey(&kOwner), [](Scene scene) { State().worlds.erase(scene.handle); });
}

// Mask bits match the polygon flags made by the builder: mask 5 admits flags 1 and 4, that is
// areas 0 and 2. Bits above 15 are dropped.
unsigned short IncludeFlags(int areaMask) { return static_cast<unsigned short>(areaMask & 0xFFFF); }

dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(IncludeFlags(areaMask));
    f.setExcludeFlags(0);
    return f;
}

Vector3 ToVec(const float* p) { return Vector3(p[0], p[1], p[2]); }
void FromVec(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

float Flat(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

struct NavWorld::Detour {
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    ~Detour() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }
};

NavWorld::NavWorld(int scene) : scene_(scene) {}

NavWorld::~NavWorld() {
    dt_.reset();  // the crowd and query point into the mesh
    dtFreeNavMesh(mesh_);
}

// Makes the world on first use, whereas Find leaves a missing one missing. Code that merely leaves
// or marks a world should use Find, or it would bring back state for a scene that is going away.
NavWorld& NavWorld::ForScene(int scene) {
    Hook();
    auto& slot = State().worlds[scene];
    if (!slot) slot = std::make_unique<NavWorld>(scene);
    return *slot;
}

NavWorld* NavWorld::Find(int scene) {
    auto& w = State().worlds;
    auto it = w.find(scene);
    return it == w.end() ? nullptr : it->second.get();
}

NavWorld* NavWorld::Current() {
    RefreshAll();
    auto& w = State().worlds;
    for (auto it = w.rbegin(); it != w.rend(); ++it)
        if (it->second->hasMesh()) return it->second.get();
    return nullptr;
}

void NavWorld::RefreshAll() {
    std::vector<int> scenes;
    for (auto& [scene, world] : State().worlds) scenes.push_back(scene);
    for (int scene : scenes)
        if (auto* w = Find(scene)) w->RefreshIfDirty();
}

NavMeshBuildSettings& NavWorld::Settings() { return State().settings; }

namespace {
// Keeps the list in creation order without duplicates. Dead references and an earlier entry of the
// item go first, so the search may dereference what is left; with orders 2, 5 and 9, an item of
// order 7 lands before 9.
template <class T>
void InsertByCreation(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == item; });
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const Ref<T>& r) { return r->creationOrder() > item->creationOrder(); });
    list.insert(at, Ref<T>(item));
}
}  // namespace

void NavWorld::AddSource(NavMeshSource* source) {
    InsertByCreation(sources_, source);
    dirty_ = true;
}

void NavWorld::RemoveSource(NavMeshSource* source) {
    std::erase_if(sources_, [&](const Ref<NavMeshSource>& r) { return !r || r.get() == source; });
    dirty_ = true;
}

void NavWorld::RefreshIfDirty() {
    if (dirty_) Rebuild();
}

bool NavWorld::Rebuild() {
    // Cleared first, so that a change made while this runs asks for another build instead of being
    // lost.
    dirty_ = false;
    // Agents leave the old crowd; they are placed again below.
    for (auto& a : agents_)
        if (a) a->crowdIndex_ = -1;
    dt_.reset();
    dtFreeNavMesh(mesh_);
    mesh_ = nullptr;

    std::vector<const NavMeshSource*> sources;
    for (auto& src : sources_)
        if (src && src->isActiveAndEnabled()) sources.push_back(src.get());
    mesh_ = NavMeshBuilder::Build(sources, Settings(), Scene{scene_}.name());
    if (mesh_) {
        dt_ = std::make_unique<Detour>();
        dt_->query = dtAllocNavMeshQuery();
        dt_->crowd = dtAllocCrowd();
        if (!dt_->query || dtStatusFailed(dt_->query->init(mesh_, 4096)) || !dt_->crowd ||
            !dt_->crowd->init(kMaxCrowdAgents, kMaxAgentRadius, mesh_)) {
            dt_.reset();
            dtFreeNavMesh(mesh_);
            mesh_ = nullptr;
            Log::Error("Navigation query set-up failed for scene '{}'", Scene{scene_}.name());
        } else {
            // The new crowd's filters are back at their defaults; old entries would make
            // FilterIndex hand out slots that were not set up for their mask.
            filterMasks_.clear();
        }
    }
    // Agents keep their destination and plan to it again on the new mesh. The loop runs over a
    // copy, so a change to agents_ meanwhile cannot upset it.
    auto agents = agents_;
    for (auto& a : agents)
        if (a && a->isActiveAndEnabled()) Place(a.get(), a->transform()->position(), true);
    return mesh_ != nullptr;
}

std::size_t NavWorld::polygonCount() const {
    if (!mesh_) return 0;
    std::size_t n = 0;
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += static_cast<std::size_t>(t->header->polyCount);
    return n;
}

// ---------------------------------------------------------------- queries

bool NavWorld::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    // Written this way round, the test turns away NaN as well as zero and negative distances.
    if (!dt_ || !(maxDistance > 0)) return false;
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    float center[3], nearest[3];
    FromVec(source, center);
    const dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef ref = 0;
    if (dtStatusFailed(dt_->query->findNearestPoly(center, ext, &filter, &ref, nearest)) || !ref) return false;
    const Vector3 p = ToVec(nearest);
    const float d = glm::distance(p, source);
    // The search covers a box, whose corners lie farther off than maxDistance: for 2 the corner is
    // about 3.46 away. This cuts it down to a ball.
    if (d > maxDistance) return false;
    unsigned short flags = 0;
    mesh_->getPolyFlags(ref, &flags);
    hit.position = p;
    hit.normal = Vector3(0, 1, 0);
    hit.distance = d;
    hit.mask = flags;
    hit.hit = true;
    return true;
}

bool NavWorld::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) const {
    // Emptied before the first exit, so a failed call leaves no corners of an older path.
    path.ClearCorners();
    if (!dt_) return false;
    const Vector3 e = NavMesh::QueryExtents();
    const float ext[3] = {e.x, e.y, e.z};
    const dtQueryFilter filter = MakeFilter(areaMask);
    float src[3], dst[3], spos[3], epos[3];
    FromVec(source, src);
    FromVec(target, dst);
    dtPolyRef sref = 0, eref = 0;
    dt_->query->findNearestPoly(src, ext, &filter, &sref, spos);
    dt_->query->findNearestPoly(dst, ext, &filter, &eref, epos);
    if (!sref || !eref) return false;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus st = dt_->query->findPath(sref, eref, spos, epos, &filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT);
    float end[3];
    dtVcopy(end, epos);
    if (polys[npolys - 1] != eref) {
        // The search stopped short: head for the point of the last polygon nearest the end.
        dt_->query->closestPointOnPoly(polys[npolys - 1], epos, end, nullptr);
        partial = true;
    }
    float straight[kMaxCorners * 3];
    int ncorners = 0;
    if (dtStatusFailed(dt_->query->findStraightPath(spos, end, polys, npolys, straight, nullptr, nullptr, &ncorners,
                                                     kMaxCorners)) ||
        ncorners == 0)
        return false;
    path.corners.reserve(static_cast<std::size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i) path.corners.push_back(ToVec(&straight[i * 3]));
    // Measured against the target as asked, not its mesh point: a target 0.3 above the floor gives
    // a partial path even when its polygon is reached.
    const bool reachesEnd = glm::distance(path.corners.back(), target) <= kCompleteTolerance;
    path.status = !partial && reachesEnd ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

bool NavWorld::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) const {
    hit = NavMeshHit{};
    if (!dt_) {
        hit.position = source;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    const Vector3 e = NavMesh::QueryExtents();
    const float ext[3] = {e.x, e.y, e.z};
    const dtQueryFilter filter = MakeFilter(areaMask);
    float src[3], spos[3], dst[3];
    FromVec(source, src);
    FromVec(target, dst);
    dtPolyRef sref = 0;
    dt_->query->findNearestPoly(src, ext, &filter, &sref, spos);
    if (!sref) {
        hit.position = source;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    float t = 0, normal[3] = {0, 0, 0};
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    dt_->query->raycast(sref, spos, dst, &filter, &t, normal, polys, &npolys, kMaxPathPolys);
    const Vector3 start = ToVec(spos);
    // Detour sets t to a huge value when the ray gets through, and to a fraction of the way when
    // it meets a border. From x 0 to x 10, t = 0.4 puts the hit at x 4.
    const bool blocked = t <= 1.0f;
    Vector3 p = blocked ? start + (target - start) * t : target;
    if (npolys > 0) {
        float pos[3], h = 0;
        FromVec(p, pos);
        // The ray runs in the horizontal plane, so the height on the line may be off the floor;
        // the last polygon's own height replaces it where it can be read.
        if (dtStatusSucceed(dt_->query->getPolyHeight(polys[npolys - 1], pos, &h))) p.y = h;
        unsigned short flags = 0;
        mesh_->getPolyFlags(polys[npolys - 1], &flags);
        hit.mask = flags;
    }
    hit.position = p;
    hit.normal = ToVec(normal);
    hit.distance = glm::distance(start, p);
    hit.hit = blocked;
    return blocked;
}

// ---------------------------------------------------------------- agents

int NavWorld::FilterIndex(int areaMask) {
    // Agents with the same mask share a crowd filter. The position in filterMasks_ is the filter's
    // index in the crowd, so entries must keep their order as long as the crowd lives.
    for (std::size_t i = 0; i < filterMasks_.size(); ++i)
        if (filterMasks_[i] == areaMask) return static_cast<int>(i);
    if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Log::Warning("Too many agent area masks; mask {} walks on all areas", areaMask);
        return FilterIndex(NavMesh::AllAreas);
    }
    filterMasks_.push_back(areaMask);
    const int idx = static_cast<int>(filterMasks_.size() - 1);
    dt_->crowd->getEditableFilter(idx)->setIncludeFlags(IncludeFlags(areaMask));
    dt_->crowd->getEditableFilter(idx)->setExcludeFlags(0);
    return idx;
}

namespace {
// Turns the agent's settings into crowd parameters, clamping values that are out of range. Both
// ranges grow with the radius: 0.5 looks for neighbours within 6 units and for path shortcuts
// within 15.
dtCrowdAgentParams ParamsFor(const NavMeshAgent& a, int filter, bool walking) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius(), 0.01f, kMaxAgentRadius);
    p.height = std::max(a.height(), 0.01f);
    p.maxAcceleration = std::max(a.acceleration(), 0.0f);
    p.maxSpeed = std::max(a.speed(), 0.0f);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 0;
    // A standing agent neither plans nor dodges: it moves only when pushed, so priorities
    // decide everything about it.
    p.updateFlags = walking ? (DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS |
                               DT_CROWD_OPTIMIZE_TOPO)
                            : 0;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = static_cast<unsigned char>(filter);
    p.userData = nullptr;
    return p;
}
}  // namespace

bool NavWorld::Walking(const NavMeshAgent& a) { return a.hasDestination_ && !a.isStopped(); }

void NavWorld::AddAgent(NavMeshAgent* agent) {
    InsertByCreation(agents_, agent);
    agent->scene_ = scene_;
    // A rebuild here may already place the agent, as it is in the list by now. Place then reuses
    // that slot and drops any destination left from before.
    RefreshIfDirty();
    Place(agent, agent->transform()->position(), false);
}

void NavWorld::RemoveAgent(NavMeshAgent* agent) {
    if (dt_ && agent->crowdIndex_ >= 0) dt_->crowd->removeAgent(agent->crowdIndex_);
    agent->crowdIndex_ = -1;
    std::erase_if(agents_, [&](const Ref<NavMeshAgent>& r) { return !r || r.get() == agent; });
}

// Puts the agent on the nearest polygon its mask admits, taking a crowd slot if it has none. A
// failure returns before an existing slot is touched, so an agent placed earlier stays where the
// crowd has it. keepTarget decides whether its destination survives.
bool NavWorld::Place(NavMeshAgent* agent, const Vector3& position, bool keepTarget) {
    if (!dt_) {
        if (agent->crowdIndex_ < 0)
            Log::Warning("Agent '{}' has no navigation mesh to stand on", agent->gameObject()->name());
        return false;
    }
    const float d = NavMeshAgent::PlacementDistance;
    const float ext[3] = {d, d, d};
    float pos[3], nearest[3];
    FromVec(position, pos);
    const int filter = FilterIndex(agent->areaMask());
    dtPolyRef ref = 0;
    dt_->query->findNearestPoly(pos, ext, dt_->crowd->getFilter(filter), &ref, nearest);
    if (!ref) {
        Log::Warning("Agent '{}' is not close enough to the navigation mesh", agent->gameObject()->name());
        return false;
    }
    const auto params = ParamsFor(*agent, filter, Walking(*agent));
    if (agent->crowdIndex_ < 0) {
        agent->crowdIndex_ = dt_->crowd->addAgent(nearest, &params);
        if (agent->crowdIndex_ < 0) {
            Log::Error("Too many navigation agents; '{}' is not placed", agent->gameObject()->name());
            return false;
        }
    }
    // Written through the crowd's own agent, so its corridor starts where it now stands.
    dtCrowdAgent* ag = dt_->crowd->getEditableAgent(agent->crowdIndex_);
    // A reused slot still holds the corridor, neighbours, corners and velocities of the old place;
    // left in, they would steer the agent from there.
    dtVcopy(ag->npos, nearest);
    ag->corridor.reset(ref, nearest);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->nneis = 0;
    ag->ncorners = 0;
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->disp, 0, 0, 0);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    dt_->crowd->resetMoveTarget(agent->crowdIndex_);
    if (!keepTarget) agent->hasDestination_ = false;
    // The move target was just reset, so a walking agent has to ask again, now from its new
    // polygon.
    if (Walking(*agent)) RequestTarget(agent, agent->destination_);
    const Vector3 p = ToVec(nearest);
    if (agent->updatePosition()) agent->transform()->setPosition(p);
    // Must match the transform write above, or the next Step would take this move for a teleport.
    agent->written_ = p;
    return true;
}

bool NavWorld::Teleport(NavMeshAgent* agent, const Vector3& position) {
    if (!dt_ || agent->crowdIndex_ < 0) return false;
    return Place(agent, position, false);
}

// Stores the mesh point, not the raw target, and leaves the old destination alone when there is
// none. A halted agent just remembers it; planning starts with a later request.
bool NavWorld::RequestTarget(NavMeshAgent* agent, const Vector3& target) {
    if (!dt_ || agent->crowdIndex_ < 0) return false;
    const Vector3 e = NavMesh::QueryExtents();
    const float ext[3] = {e.x, e.y, e.z};
    float pos[3], nearest[3];
    FromVec(target, pos);
    const int filter = FilterIndex(agent->areaMask());
    dtPolyRef ref = 0;
    dt_->query->findNearestPoly(pos, ext, dt_->crowd->getFilter(filter), &ref, nearest);
    if (!ref) return false;
    agent->destination_ = ToVec(nearest);
    agent->hasDestination_ = true;
    if (!agent->isStopped()) {
        const auto params = ParamsFor(*agent, filter, true);
        // A standing agent's parameters have no update flags, so they are switched to walking ones
        // before the request.
        dt_->crowd->updateAgentParameters(agent->crowdIndex_, &params);
        dt_->crowd->requestMoveTarget(agent->crowdIndex_, ref, nearest);
    }
    return true;
}

// Stops the crowd's movement but leaves destination_ to the caller, so the agent can set off again
// later.
void NavWorld::Halt(NavMeshAgent* agent) {
    if (!dt_ || agent->crowdIndex_ < 0) return;
    dt_->crowd->resetMoveTarget(agent->crowdIndex_);
    dtCrowdAgent* ag = dt_->crowd->getEditableAgent(agent->crowdIndex_);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    ag->ncorners = 0;
}

bool NavWorld::AgentPathPending(const NavMeshAgent* agent) const {
    if (!dt_ || agent->crowdIndex_ < 0) return false;
    const auto st = dt_->crowd->getAgent(agent->crowdIndex_)->targetState;
    return st == DT_CROWDAGENT_TARGET_REQUESTING || st == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           st == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavWorld::AgentHasPath(const NavMeshAgent* agent) const {
    if (!dt_ || agent->crowdIndex_ < 0 || !agent->hasDestination_) return false;
    // The crowd's target state does not count for a stopped agent: its destination stands for the
    // path.
    return agent->isStopped() || dt_->crowd->getAgent(agent->crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavWorld::AgentPathPartial(const NavMeshAgent* agent) const {
    if (!dt_ || agent->crowdIndex_ < 0) return false;
    return dt_->crowd->getAgent(agent->crowdIndex_)->partial;
}

float NavWorld::AgentRemainingDistance(const NavMeshAgent* agent) const {
    if (!dt_ || agent->crowdIndex_ < 0 || !agent->hasDestination_) return 0;
    if (AgentPathPending(agent)) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ag = dt_->crowd->getAgent(agent->crowdIndex_);
    // The crowd has no usable corridor here, so the distance comes from a fresh path search on
    // each call; without a path it is infinity.
    if (agent->isStopped() || ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        NavMeshPath path;
        if (!CalculatePath(ToVec(ag->npos), agent->destination_, agent->areaMask(), path))
            return std::numeric_limits<float>::infinity();
        return path.Length();
    }
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    // The corridor is the agent's own; a corner search only reads it.
    auto& corridor = const_cast<dtPathCorridor&>(ag->corridor);
    const int n = corridor.findCorners(corners, flags, refs, kMaxCorners, dt_->query,
                                       dt_->crowd->getFilter(ag->params.queryFilterType));
    // Adds up the legs from the agent's position through the corners: from (0, 0, 0) by (3, 0, 0)
    // to (3, 0, 4) is 3 + 4 = 7.
    float total = 0;
    Vector3 at = ToVec(ag->npos);
    for (int i = 0; i < n; ++i) {
        const Vector3 c = ToVec(&corners[i * 3]);
        total += glm::distance(at, c);
        at = c;
    }
    return total;
}

Vector3 NavWorld::AgentVelocity(const NavMeshAgent* agent) const {
    if (!dt_ || agent->crowdIndex_ < 0) return Vector3(0);
    return ToVec(dt_->crowd->getAgent(agent->crowdIndex_)->vel);
}

// ---------------------------------------------------------------- the step

void NavWorld::Step(float dt) {
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& r) { return !r; });
    if (!dt_ || dt <= 0) return;
    auto agents = agents_;
    std::vector<Vector3> before;
    for (auto& a : agents) {
        if (!a || a->crowdIndex_ < 0) continue;
        // Someone moved the transform: the agent is where its object now is.
        if (a->updatePosition() && glm::distance(a->transform()->position(), a->written_) > kTeleportThreshold)
            Place(a.get(), a->transform()->position(), true);
        if (a->crowdIndex_ < 0) continue;
        const auto params = ParamsFor(*a, FilterIndex(a->areaMask()), Walking(*a));
        dt_->crowd->updateAgentParameters(a->crowdIndex_, &params);
    }
    // From here agents and before share indices, and ResolvePriorities relies on that. The
    // positions must be read before update, which overwrites them.
    std::erase_if(agents, [](const Ref<NavMeshAgent>& r) { return !r || r->crowdIndex_ < 0; });
    for (auto& a : agents) before.push_back(ToVec(dt_->crowd->getAgent(a->crowdIndex_)->npos));

    dt_->crowd->update(dt, nullptr);

    ResolvePriorities(agents, dt, before);

    for (auto& a : agents) {
        const dtCrowdAgent* ag = dt_->crowd->getAgent(a->crowdIndex_);
        const Vector3 p = ToVec(ag->npos);
        Transform* t = a->transform();
        if (a->updatePosition()) t->setPosition(p);
        a->written_ = p;
        const Vector3 v = ToVec(ag->vel);
        // At a crawl the direction is mostly noise and normalizing could divide by zero, so the
        // old heading stays. The vertical part is left out to keep the agent upright on slopes.
        if (a->updateRotation() && Flat(v) > 0.05f) {
            const Quaternion want = glm::quatLookAtLH(glm::normalize(Vector3(v.x, 0, v.z)), Vector3(0, 1, 0));
            const Quaternion now = t->rotation();
            const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(now) * want)));
            // At 120 degrees a second and a step of 0.02 s the limit is 2.4 degrees; a turn of 90
            // then covers 2.4 / 90, about 0.027 of the way.
            const float maxTurn = a->angularSpeed() * dt;
            t->setRotation(angle <= maxTurn || angle <= 1e-3f ? want : glm::slerp(now, want, maxTurn / angle));
        }
    }
}

// DetourCrowd pushes overlapping agents apart by halves, whatever their priority. This pass
// redoes that push from the positions the agents' own velocities gave them: equal values
// still share it, but an agent takes the whole push from a lower value and none from a
// higher one, so a walker gives way to an agent that wins and never shoves it.
void NavWorld::ResolvePriorities(const std::vector<Ref<NavMeshAgent>>& agents, float dt,
                                 const std::vector<Vector3>& before) {
    const std::size_t n = agents.size();
    if (n < 2) return;
    std::vector<const dtCrowdAgent*> ags(n);
    std::vector<Vector3> pos(n);
    // Repeats the crowd's own move from the old position and the final velocity, which leaves out
    // the push that update added.
    for (std::size_t i = 0; i < n; ++i) {
        ags[i] = dt_->crowd->getAgent(agents[i]->crowdIndex_);
        const Vector3 v = ToVec(ags[i]->vel);
        pos[i] = before[i] + (glm::length(v) > 0.0001f ? v * dt : Vector3(0));
    }
    bool anyContact = false;
    std::vector<Vector3> disp(n);
    // Each round reads pos and fills disp, and adds disp after the last agent, so the result does
    // not hang on who comes first.
    for (int iter = 0; iter < kCollisionIterations; ++iter) {
        for (std::size_t i = 0; i < n; ++i) {
            Vector3 sum(0);
            int w = 0;
            const int pi = agents[i]->avoidancePriority();
            for (std::size_t j = 0; j < n; ++j) {
                if (i == j) continue;
                const int pj = agents[j]->avoidancePriority();
                if (pi < pj) continue;  // a higher value never moves this one
                const float r = ags[i]->params.radius + ags[j]->params.radius;
                // Two agents 2 units tall touch only when their feet differ by less than 2 in
                // height, so those on separate floors ignore each other.
                if (std::abs(pos[i].y - pos[j].y) >= 0.5f * (ags[i]->params.height + ags[j]->params.height)) continue;
                Vector3 diff = pos[i] - pos[j];
                diff.y = 0;
                const float d2 = glm::dot(diff, diff);
                if (d2 > r * r) continue;
                const float share = pi == pj ? 0.5f : 1.0f;
                const float d = std::sqrt(d2);
                float pen;
                if (d < 0.0001f) {
                    // On top of each other: split sideways of the own heading, by slot order.
                    const float* dv = ags[i]->dvel;
                    diff = i > j ? Vector3(-dv[2], 0, dv[0]) : Vector3(dv[2], 0, -dv[0]);
                    // With no desired velocity the sideways vector is zero too, so the x axis
                    // stands in, its sign chosen by index.
                    if (glm::dot(diff, diff) < 1e-12f) diff = i > j ? Vector3(-1, 0, 0) : Vector3(1, 0, 0);
                    pen = 0.01f * share;
                } else {
                    // With radii of 0.5 and a distance of 0.8, equal agents get 0.2 / 0.8 * 0.5 *
                    // 0.7 = 0.0875, which times the 0.8 of diff is a shift of 0.07 each. That
                    // closes 0.14 of the 0.2 overlap; later rounds work on the rest.
                    pen = (r - d) / d * share * kCollisionResolveFactor;
                }
                sum += diff * pen;
                ++w;
                anyContact = true;
            }
            // The mean, not the sum, so that an agent among many neighbours is not flung away.
            disp[i] = w > 0 ? sum / static_cast<float>(w) : Vector3(0);
        }
        for (std::size_t i = 0; i < n; ++i) pos[i] += disp[i];
    }
    if (!anyContact) return;
    for (std::size_t i = 0; i < n; ++i) {
        dtCrowdAgent* ag = dt_->crowd->getEditableAgent(agents[i]->crowdIndex_);
        float p[3];
        FromVec(pos[i], p);
        // The push goes through the corridor, which slides along the mesh borders; writing pos
        // straight to npos could put an agent inside a wall and leave its corridor behind.
        ag->corridor.movePosition(p, dt_->query, dt_->crowd->getFilter(ag->params.queryFilterType));
        dtVcopy(ag->npos, ag->corridor.getPos());
        // An agent without a target needs just the polygon it stands on; its corridor would
        // otherwise grow as it is pushed about.
        if (ag->targetState == DT_CROWDAGENT_TARGET_NONE || ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY)
            ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
    }
}

}  // namespace engine
