/*
 * Measures walking in a trench in two ways: the queries behind one turn's choice of a walk, and a
 * whole engine frame while six personages are on the move. Both benchmarks reset the engine, build
 * the trench first and then set walkers on its points, since a walker is placed through a point of
 * a trench that is already initialized. The first one only asks for paths and costs and moves
 * nobody. The second gives a new goal to each walker that has stopped, then runs the frame.
 */
#include "battle/movement/TrenchMoveComponent.h"
#include "battle/movement/TrenchMoveManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "combat/health/Health.h"
#include "combat/stats/Characteristics.h"
#include "engine/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using engine::Vector3;

// One trench floor 40 long with twelve points 2 apart; the walkers' own trench.
qel::Trench* WalkTrench() {
    auto* floor = engine::GameObject::Create("Floor");
    // Half of the box's 0.5 height is 0.25, so the floor's top lies at y = 0, where the points and
    // walkers stand.
    floor->transform()->setPosition({0, -0.25f, 0});
    floor->AddComponent<engine::NavMeshSource>()->SetBox(Vector3(0), {40, 0.5f, 3});
    auto* go = engine::GameObject::Create("Trench");
    auto* trench = go->AddComponent<qel::Trench>();
    go->AddComponent<qel::TrenchNavMove>();
    auto* parent = engine::GameObject::Create("Points", go->transform());
    trench->pointsParent = parent->transform();
    for (int i = 0; i < 12; ++i) {
        auto* p = engine::GameObject::Create("Point" + std::to_string(i), parent->transform());
        // The points run from x = -11 to x = 11, well inside the floor's ends at -20 and 20.
        p->transform()->setPosition({-11.0f + 2.0f * i, 0, 0});
        p->AddComponent<qel::TrenchPoint>();
    }
    trench->Initialization(0);
    return trench;
}

qel::InGamePersonage* Walker(qel::TrenchPoint* at, float movePoints) {
    auto* go = engine::GameObject::Create("Walker");
    go->transform()->setPosition(at->transform()->position());
    qel::CharacteristicBoostValue boost;
    boost.CharacteristicID = qel::TrenchMoveComponent::MovePointsCharacteristicId;
    boost.Value = movePoints;
    go->AddComponent<qel::Characteristics>()->AddBoost("Bench", std::vector<qel::CharacteristicBoostValue>{boost}, false);
    go->AddComponent<qel::Health>();
    go->AddComponent<engine::NavMeshAgent>()->setSpeed(3);
    go->AddComponent<qel::OnTrenchObject>();
    go->AddComponent<qel::TrenchMoveComponent>();
    auto* personage = go->AddComponent<qel::InGamePersonage>();
    personage->Initialization(qel::PersonageConfig{}, go->name());
    at->AddObject(personage->TrenchObject(), false, false);
    // No turn manager runs here, so the walker's turn is opened by hand, after its move points
    // have been added as a boost.
    personage->MoveComponent()->OnMyTurn();
    return personage;
}

// One turn's walk as the AI makes it: the offer, the capped path towards the far end, the
// cost of its last point and the agent's path there.
void BM_TurnWalkChoice(benchmark::State& state) {
    engine::Engine::ResetAll();
    auto* trench = WalkTrench();
    const auto points = trench->GetPoints();
    auto* p = Walker(points[1], 3);
    auto* nav = trench->TrenchNavigation();
    engine::NavMeshPath path;
    for (auto _ : state) {
        auto offered = qel::TrenchMoveManager::ShowAvailablePoints(p, {}, {}, true);
        auto route = qel::TrenchMoveManager::GetAvailablePath(points[1], points.back(), 3);
        // A missing or empty route falls back to the neighbouring point, so the two queries below
        // still have a target.
        qel::TrenchPoint* end = route && !route->empty() ? route->back() : points[2];
        benchmark::DoNotOptimize(nav->StepsBetween(end, points[1], qel::TrenchMoveManager::MaxCostSteps));
        benchmark::DoNotOptimize(p->MoveComponent()->Agent()->CalculatePath(end->transform()->position(), path));
        benchmark::DoNotOptimize(offered.size());
        qel::TrenchMoveManager::ClearCache(nullptr);
    }
    // The path is declared outside the loop, so this counts the corners left by the last
    // iteration.
    state.counters["corners"] = static_cast<double>(path.corners.size());
    engine::Engine::ResetAll();
}
BENCHMARK(BM_TurnWalkChoice)->Unit(benchmark::kMicrosecond);

// A frame of the battle with six personages walking their trench back and forth.
void BM_FrameSixWalkers(benchmark::State& state) {
    engine::Engine::ResetAll();
    auto* trench = WalkTrench();
    const auto points = trench->GetPoints();
    std::vector<qel::TrenchMoveComponent*> walkers;
    // The walkers start on points 0, 2, 4, 6, 8 and 10. Their 99 move points far exceed the eleven
    // gaps of the trench.
    for (int i = 0; i < 6; ++i) walkers.push_back(Walker(points[static_cast<std::size_t>(2 * i)], 99)->MoveComponent());
    std::vector<bool> east(walkers.size(), true);
    for (auto _ : state) {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            // A walker under way keeps its goal. One that has stopped has its direction flipped
            // before use, so the initial true sends everyone to the front point first.
            if (walkers[i]->IsMoveNow) continue;
            east[i] = !east[i];
            auto* goal = east[i] ? points.back() : points.front();
            walkers[i]->MoveToPosition({}, goal->transform()->position(), goal->transform()->forward());
        }
        engine::Engine::Frame();
    }
    engine::Engine::ResetAll();
}
BENCHMARK(BM_FrameSixWalkers)->Unit(benchmark::kMicrosecond);

}  // namespace
