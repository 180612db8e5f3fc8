/*
 * Times navigation on a synthetic trench battlefield: building the mesh, finding one long path,
 * running frames with walking agents, and building and querying the trenches' point graphs.
 * TrenchLevel lays out the ground, and TrenchGraphs adds trenches and points at matching
 * coordinates, so a change to the one layout must be carried into the other and into the fixed
 * path ends and agent positions. Each benchmark resets the engine before building its level and
 * again at the end.
 */
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using engine::Vector3;

// The position and rotation go on the transform while the box stays centred on the local origin,
// so a tilted slab turns about its own centre.
void Slab(const std::string& name, Vector3 center, Vector3 size, Vector3 euler = Vector3(0), bool walkable = true) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->setPosition(center);
    go->transform()->setEulerAngles(euler);
    auto* src = go->AddComponent<engine::NavMeshSource>();
    src->SetBox(Vector3(0), size);
    src->setWalkable(walkable);
}

// A battlefield the size of a large level: 50 x 30 of ground, two trenches 1.5 deep and 3
// wide along it, ramps out of both ends and barricades in the trenches.
void TrenchLevel() {
    // The ground's top lies at y = 0 (centre -0.25 plus half of 0.5). This slab covers z from -8.5
    // to 8.5 and the edges start at 11.5 on either side, which leaves the two gaps, 3 wide, for
    // the trenches.
    Slab("Middle", {0, -0.25f, 0}, {50, 0.5f, 17});
    Slab("NorthEdge", {0, -0.25f, 13.25f}, {50, 0.5f, 3.5f});
    Slab("SouthEdge", {0, -0.25f, -13.25f}, {50, 0.5f, 3.5f});
    for (float z : {10.0f, -10.0f}) {
        // The floor's top is at -1.75 + 0.25 = -1.5, the height used for the path ends, agents and
        // trench points below.
        Slab("TrenchFloor", {0, -1.75f, z}, {40, 0.5f, 3});
        // A length of 4.2 tilted by 21 degrees rises about 1.5, the trench's depth, and covers
        // about 3.9 along x. The inner end therefore reaches x = -19.8, just overlapping the floor
        // that ends at -20. The opposite signs make both ramps climb outwards.
        Slab("RampWest", {-21.8f, -1.0f, z}, {4.2f, 0.3f, 3}, {0, 0, -21});
        Slab("RampEast", {21.8f, -1.0f, z}, {4.2f, 0.3f, 3}, {0, 0, 21});
        // Barricades stand at x = -16, -8, 0, 8 and 16. Each takes up z + 0.75 to z + 1.25 of a
        // floor that spans z - 1.5 to z + 1.5, so a lane 2.25 wide stays open beside it.
        for (int i = 0; i < 5; ++i) Slab("Barricade", {-16.0f + 8.0f * i, -1.0f, z + 1.0f}, {1.2f, 1.0f, 0.5f}, {}, false);
    }
}

void BM_NavMeshBuildTrenchLevel(benchmark::State& state) {
    engine::Engine::ResetAll();
    TrenchLevel();
    const auto scene = engine::SceneManager::GetActiveScene();
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMesh::Build(scene));
    state.counters["polygons"] = static_cast<double>(engine::NavMesh::PolygonCount());
    engine::Engine::ResetAll();
}
BENCHMARK(BM_NavMeshBuildTrenchLevel)->Unit(benchmark::kMillisecond);

void BM_NavPathAlongTrench(benchmark::State& state) {
    engine::Engine::ResetAll();
    TrenchLevel();
    engine::NavMeshPath path;
    // From one end of a trench, past its barricades, up a ramp and into the other trench.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::NavMesh::CalculatePath({-18, -1.5f, 10}, {18, -1.5f, -10}, -1, path));
    state.counters["corners"] = static_cast<double>(path.corners.size());
    // A value of 0 means the search did not reach the target, and the time is then not that of the
    // full route.
    state.counters["complete"] = path.status == engine::NavMeshPathStatus::PathComplete ? 1 : 0;
    engine::Engine::ResetAll();
}
BENCHMARK(BM_NavPathAlongTrench)->Unit(benchmark::kMicrosecond);

void BM_NavFrameSixWalkingAgents(benchmark::State& state) {
    engine::Engine::ResetAll();
    TrenchLevel();
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i) {
        auto* go = engine::GameObject::Create("Walker" + std::to_string(i));
        // Starts run from x = -15 to 15 in steps of 6, alternating between the trenches, three
        // agents in each.
        go->transform()->setPosition({-15.0f + 6.0f * i, -1.5f, i % 2 ? 10.0f : -10.0f});
        agents.push_back(go->AddComponent<engine::NavMeshAgent>());
    }
    int frame = 0;
    for (auto _ : state) {
        // Every agent turns back every 4 s, so they keep walking and meet each other.
        if (frame++ % 240 == 0)
            for (std::size_t i = 0; i < agents.size(); ++i) {
                const float z = i % 2 ? 10.0f : -10.0f;
                // The counter was already incremented in the test, so this runs with frame at 1,
                // 241, 481 and so on. Dividing by 240 gives 0, 1, 2, which sends the agents to +18
                // first, then -18, then +18 again.
                agents[i]->SetDestination({(frame / 240) % 2 ? -18.0f : 18.0f, -1.5f, z});
            }
        engine::Engine::Frame();
    }
    engine::Engine::ResetAll();
}
BENCHMARK(BM_NavFrameSixWalkingAgents)->Unit(benchmark::kMicrosecond);

// Both trenches with ten points each, 2 apart along the floor.
std::vector<qel::Trench*> TrenchGraphs() {
    std::vector<qel::Trench*> out;
    for (float z : {10.0f, -10.0f}) {
        auto* go = engine::GameObject::Create("Trench");
        auto* trench = go->AddComponent<qel::Trench>();
        go->AddComponent<qel::TrenchNavMove>();
        auto* parent = engine::GameObject::Create("Points", go->transform());
        trench->pointsParent = parent->transform();
        for (int i = 0; i < 10; ++i) {
            auto* p = engine::GameObject::Create("Point", parent->transform());
            // Points run from x = -9 to 9, shifted 0.6 towards the side of the floor that the
            // barricades leave open.
            p->transform()->setPosition({-9.0f + 2.0f * i, -1.5f, z - 0.6f});
            p->AddComponent<qel::TrenchPoint>();
        }
        // The z = 10 trench comes first; callers use the position in this list as the index passed
        // to Initialization.
        out.push_back(trench);
    }
    return out;
}

// The same trenches are initialized again on every pass, so all passes but the first run on
// trenches that were already set up.
void BM_TrenchGraphsBuild(benchmark::State& state) {
    engine::Engine::ResetAll();
    TrenchLevel();
    const auto trenches = TrenchGraphs();
    for (auto _ : state)
        for (std::size_t i = 0; i < trenches.size(); ++i) trenches[i]->Initialization(static_cast<int>(i));
    engine::Engine::ResetAll();
}
BENCHMARK(BM_TrenchGraphsBuild)->Unit(benchmark::kMillisecond);

// A walk's queries: the capped path three steps towards the far end, and its step count.
void BM_TrenchWalkQueries(benchmark::State& state) {
    engine::Engine::ResetAll();
    TrenchLevel();
    auto* trench = TrenchGraphs()[0];
    trench->Initialization(0);
    const auto points = trench->GetPoints();
    auto* nav = trench->TrenchNavigation();
    std::size_t steps = 0;
    for (auto _ : state) {
        const auto path = nav->ShortestPathCapped(points.front(), points.back(), 3);
        steps = path.size();
        // The check for an empty path matters because back() on an empty vector is undefined; the
        // count then runs from the first point to itself.
        benchmark::DoNotOptimize(nav->StepsBetween(path.empty() ? points.front() : path.back(), points.front(), 256));
    }
    state.counters["steps"] = static_cast<double>(steps);
    engine::Engine::ResetAll();
}
BENCHMARK(BM_TrenchWalkQueries)->Unit(benchmark::kMicrosecond);

}  // namespace
