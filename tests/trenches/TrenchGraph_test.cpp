/*
 * These tests cover the graph of trench points and the rules for who stands on them. The fixture
 * lays a walkable floor with a wall across it, and each test adds points before initializing the
 * trench, which is when the graph is built from the navigation mesh. The first tests query that
 * graph for neighbours, step counts and paths. The later ones place personages through the manager
 * or move objects between points, reading results from the points, the static events and the
 * captured log.
 */
#include "battle/explosions/MayExplode.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/turns/TurnManager.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchManager.h"
#include "battle/movement/TrenchMoveManager.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "combat/health/Health.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using qel::OnTrenchObject;
using qel::OnTrenchObjectType;
using qel::Trench;
using qel::TrenchNavMove;
using qel::TrenchPoint;

// The box is centred on the object's own origin, so `center` is the middle of the slab in the
// world: the floor at y = -0.1 with height 0.2 has its top at 0. Passing false for `walkable`
// makes an obstacle.
void Slab(const std::string& name, Vector3 center, Vector3 size, bool walkable = true) {
    auto* go = GameObject::Create(name);
    go->transform()->setPosition(center);
    auto* src = go->AddComponent<engine::NavMeshSource>();
    src->SetBox(Vector3(0), size);
    src->setWalkable(walkable);
}

// A trench floor 30 long (x 0..30, z -1.5..1.5, top at y = 0), a wall across it at x = 20,
// and points along its middle; x positions pick the distances.
class TrenchGraphTest : public qel::test::Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        Slab("Floor", {15, -0.1f, 0}, {30, 0.2f, 3});
        // As deep as the floor, 3 along z, so there is no gap at either end and the part beyond x
        // = 20.2 cannot be walked to.
        Slab("Wall", {20, 1, 0}, {0.4f, 2, 3}, false);
        auto* go = GameObject::Create("Trench");
        trench = go->AddComponent<Trench>();
        nav = go->AddComponent<TrenchNavMove>();
        parent = GameObject::Create("Points", go->transform());
        trench->pointsParent = parent->transform();
    }
    // Points are numbered in the order they are made, and the expected tables use those numbers.
    // The names P0, P1 and so on also turn up in log messages.
    TrenchPoint* Point(float x, float y = 0, float z = 0) {
        auto* go = GameObject::Create("P" + std::to_string(points.size()), parent->transform());
        go->transform()->setPosition({x, y, z});
        points.push_back(go->AddComponent<TrenchPoint>());
        return points.back();
    }
    // Turns point numbers into pointers in the order given. Results are compared as vectors, so
    // that order is part of the expectation.
    std::vector<TrenchPoint*> P(std::initializer_list<int> ids) const {
        std::vector<TrenchPoint*> out;
        for (int i : ids) out.push_back(points[static_cast<std::size_t>(i)]);
        return out;
    }
    Trench* trench = nullptr;
    TrenchNavMove* nav = nullptr;
    GameObject* parent = nullptr;
    std::vector<TrenchPoint*> points;
};

TEST_F(TrenchGraphTest, NeighboursAreWithinAStepAlongTheGround) {
    // The gaps bracket the length of a step: 3.4 - 1.0 = 2.4 is a neighbour, while 8.4 - 5.8 = 2.6
    // is not. Points 5 and 6 are 2.2 apart, which would be near enough without the wall.
    for (float x : {1.0f, 3.4f, 5.8f, 8.4f, 10.8f, 21.0f, 18.8f}) Point(x);
    Point(1.0f, 5.0f);  // far above the floor: off the mesh
    trench->Initialization(0);
    ASSERT_TRUE(nav->HasGraph());
    struct Row {
        int point;
        std::vector<int> neighbours;
    } rows[] = {
        {0, {1}},     // 2.4 apart
        {1, {0, 2}},  // in point order
        {2, {1}},     // 2.6 to point 3 is too far
        {3, {4}},
        {5, {}},      // 2.2 from point 6 in a straight line, but the wall is between
        {6, {}},
        {7, {}},      // off the mesh: outside the graph
    };
    for (const auto& r : rows) {
        std::vector<TrenchPoint*> want;
        for (int i : r.neighbours) want.push_back(points[static_cast<std::size_t>(i)]);
        EXPECT_EQ(nav->Neighbors1Step(points[static_cast<std::size_t>(r.point)]), want) << "point " << r.point;
    }
}

TEST_F(TrenchGraphTest, ReachAndStepsCountBreadthFirstLayers) {
    // The first four are 2.4 apart and form a chain. Point 4 is 5.8 past the last of them and so
    // has no neighbour.
    for (float x : {1.0f, 3.4f, 5.8f, 8.2f, 14.0f}) Point(x);
    trench->Initialization(0);
    // The start is left out of the result, so zero steps gives an empty list, and a null start
    // gives one too.
    EXPECT_TRUE(nav->ReachableWithinSteps(points[0], 0).empty());
    EXPECT_EQ(nav->ReachableWithinSteps(points[0], 1), P({1}));
    EXPECT_EQ(nav->ReachableWithinSteps(points[1], 1), P({0, 2}));
    EXPECT_EQ(nav->ReachableWithinSteps(points[0], 10), P({1, 2, 3}));
    EXPECT_TRUE(nav->ReachableWithinSteps(nullptr, 3).empty());

    struct Row {
        // Staying put is 0 steps and out of reach is -1. Going from 0 to 3 takes 3 steps, so a cap
        // of 2 gives -1, and no cap reaches the isolated point 4.
        int from, to, maxSteps, steps;
    } rows[] = {{0, 0, 5, 0}, {0, 1, 5, 1}, {0, 3, 5, 3}, {0, 3, 2, -1}, {0, 4, 256, -1}, {3, 0, 256, 3}};
    for (const auto& r : rows)
        EXPECT_EQ(nav->StepsBetween(points[static_cast<std::size_t>(r.from)], points[static_cast<std::size_t>(r.to)],
                                    r.maxSteps),
                  r.steps)
            << r.from << " to " << r.to << " within " << r.maxSteps;
    EXPECT_EQ(nav->StepsBetween(points[0], nullptr, 5), -1);

    EXPECT_EQ(nav->ShortestPath(points[0], points[3], 3), P({1, 2, 3}));
    // The path leaves out its start and is empty when the target is beyond the cap. It is also
    // empty for the same point, so StepsBetween is what tells "already there" from "out of reach".
    EXPECT_TRUE(nav->ShortestPath(points[0], points[3], 2).empty());
    EXPECT_TRUE(nav->ShortestPath(points[0], points[0], 5).empty());

    nav->ClearGraph();
    // Without a graph even a point to itself is -1 and not 0. The trench's own query reads the
    // same graph and comes back empty.
    EXPECT_EQ(nav->StepsBetween(points[0], points[0], 5), -1);
    EXPECT_TRUE(trench->ReachableWithinSteps(points[0], 3).empty());
}

TEST_F(TrenchGraphTest, CappedPathEndsNearestTheTargetWithinTheBudget) {
    // 0 .. 3 in a row, then 4 behind the wall (reachable only around it: never).
    for (float x : {1.0f, 3.4f, 5.8f, 8.2f, 21.0f}) Point(x);
    trench->Initialization(0);
    struct Row {
        const char* name;
        int from, to, budget;
        std::vector<int> path;
    } rows[] = {
        {"target within the budget", 0, 3, 3, {1, 2, 3}},
        {"budget short: the nearest visited point", 0, 3, 2, {1, 2}},
        {"unreachable target: the nearest in a straight line", 0, 4, 2, {1, 2}},
        {"nothing nearer than the start", 3, 4, 3, {}},
        {"same point", 1, 1, 3, {}},
        {"no budget", 0, 3, 0, {}},
    };
    // Unlike ShortestPath, GetPath goes as far as the budget lets it. From 0 towards 3 with 2
    // steps it visits x = 3.4 and 5.8 and ends at 5.8, only 2.4 short of the target. From 3
    // towards the point behind the wall, the other points in the chain are further from x = 21
    // than the start, so it stays put.
    for (const auto& r : rows) {
        std::vector<TrenchPoint*> want;
        for (int i : r.path) want.push_back(points[static_cast<std::size_t>(i)]);
        EXPECT_EQ(trench->GetPath(points[static_cast<std::size_t>(r.from)], points[static_cast<std::size_t>(r.to)],
                                  r.budget),
                  want)
            << r.name;
    }
    // The score of a reachable target is the distance walked, 8.2 - 1.0 = 7.2. A target behind the
    // wall scores above a million, so it ranks after anything that can be walked to here.
    EXPECT_NEAR(nav->ScoreToTarget(points[0], points[3]), 7.2f, 0.05f);
    EXPECT_GT(nav->ScoreToTarget(points[0], points[4]), 1000000.0f);
    // Point 2 is about 1.22 away, from 0.7 along x and 1 along z, and point 3 is about 1.97 away.
    EXPECT_EQ(nav->NearestPointTo({6.5f, 0, 1}), points[2]);
}

// Has no behaviour of its own; the tests read nothing but its enabled flag.
struct ClickCollider : engine::Component {};

// Carries what placement touches: the personage, its occupancy of a point and its navigation
// agent. It has no Health, so the death case further down builds its own object.
GameObject* Personage(const std::string& name) {
    auto* go = GameObject::Create(name);
    go->AddComponent<qel::InGamePersonage>();
    go->AddComponent<OnTrenchObject>()->Type = OnTrenchObjectType::Personage;
    go->AddComponent<engine::NavMeshAgent>();
    return go;
}

TEST_F(TrenchGraphTest, PlacementSkipsBlockedPointsUntilEveryPointIsTaken) {
    for (float x : {1.0f, 3.4f, 5.8f}) Point(x);
    points[1]->blockMove = true;
    auto* manager = GameObject::Create("Trenches")->AddComponent<qel::TrenchManager>();
    // The position in this list is the team number, which is why the trench becomes team 0 and
    // asking for team 1 fails.
    manager->trenches = {trench};
    manager->Initialization();
    EXPECT_EQ(trench->TeamId, 0);
    EXPECT_TRUE(trench->IsInitialized());

    std::vector<qel::InGamePersonage*> team;
    for (int i = 0; i < 4; ++i) team.push_back(Personage("Soldier" + std::to_string(i))->GetComponent<qel::InGamePersonage>());
    engine::LogCapture log;
    manager->SetPersonagesOnTrench(0, {team[0], team[1]});
    auto pointOf = [&](int i) { return team[static_cast<std::size_t>(i)]->GetComponent<OnTrenchObject>()->CurrentPoint(); };
    // Points 0 and 2 are the free ones, and either soldier may get either of them. So the checks
    // ask for two different points that are not the blocked one.
    EXPECT_NE(pointOf(0), points[1]);
    EXPECT_NE(pointOf(1), points[1]);
    EXPECT_NE(pointOf(0), pointOf(1));
    EXPECT_EQ(log.Count("Free places is blocked"), 0);
    for (int i : {0, 1}) {
        // Moved onto the point, its agent standing on the mesh there.
        EXPECT_LT(glm::distance(team[static_cast<std::size_t>(i)]->transform()->position(),
                                pointOf(i)->transform()->position()),
                  0.05f);
        EXPECT_TRUE(team[static_cast<std::size_t>(i)]->GetComponent<engine::NavMeshAgent>()->isOnNavMesh());
    }

    // Every free point holds a personage: the fallback looks at objects only.
    manager->SetPersonagesOnTrench(0, {team[2]});
    EXPECT_EQ(log.Count("Free places is blocked"), 1);
    EXPECT_EQ(pointOf(2), points[1]);
    manager->SetPersonagesOnTrench(0, {team[3]});
    EXPECT_EQ(log.Count("Free places is blocked"), 2);
    EXPECT_EQ(log.Count("No places"), 1);
    EXPECT_EQ(pointOf(3), nullptr);

    EXPECT_EQ(manager->GetTeamTrench(1), nullptr);
    EXPECT_EQ(log.Count("Wrong teamId :1"), 1);
}

TEST_F(TrenchGraphTest, ObjectsMoveBetweenPointsAndBlockedPointsCountAsTaken) {
    for (float x : {1.0f, 3.4f}) Point(x);
    auto* click = points[0]->gameObject()->AddComponent<ClickCollider>();
    points[0]->testClickCollider = click;
    auto* barricade = GameObject::Create("Barricade")->AddComponent<qel::MayExplode>();
    // Set before Initialization, which reports the null entry and makes the point listen for the
    // explosion of the real one.
    points[0]->barricades = {barricade, nullptr};
    engine::LogCapture setUpLog;
    trench->Initialization(0);
    EXPECT_FALSE(click->enabled()) << "set-up hides the highlight";
    EXPECT_EQ(setUpLog.Count("Null barricade on trenchPoint P0"), 1);
    ASSERT_TRUE(points[0]->HasBarricade());
    barricade->OnExplodeAction.Invoke();
    EXPECT_FALSE(points[0]->HasBarricade()) << "a blown-up barricade leaves the point";

    auto* obj = Personage("Soldier")->GetComponent<OnTrenchObject>();
    int added = 0, removed = 0;
    // The events are static and shared by the points, so these counters see both points[0] and
    // points[1].
    TrenchPoint::OnAddObject().Add(engine::HandlerKey(&added), [&](OnTrenchObject*) { ++added; });
    TrenchPoint::OnRemoveObject().Add(engine::HandlerKey(&removed), [&](OnTrenchObject*) { ++removed; });
    engine::LogCapture log;
    points[0]->AddObject(obj, false, false);
    points[0]->AddObject(obj, false, false);
    EXPECT_EQ(log.Count("Already contains object"), 1);
    // Adding to a second point takes the object off the first. That makes 2 adds and 1 removal in
    // total, since the repeated add above raised no event.
    points[1]->AddObject(obj, false, false);
    EXPECT_EQ(obj->CurrentPoint(), points[1]);
    EXPECT_TRUE(points[0]->ObjectsOnTrench().empty());
    EXPECT_EQ(added, 2);
    EXPECT_EQ(removed, 1);
    // The object has already moved on, so this logs a message and leaves it standing on point 1.
    points[0]->RemoveObject(obj);
    EXPECT_EQ(log.Count("Not contains object"), 1);
    EXPECT_TRUE(points[1]->ContainsType(OnTrenchObjectType::Personage));
    EXPECT_FALSE(points[1]->ContainsType(OnTrenchObjectType::Shelter));
    obj->RemoveFromPoint();
    EXPECT_FALSE(points[1]->ContainsType(OnTrenchObjectType::Personage));
    points[1]->blockMove = true;
    // Nobody stands here now, yet a blocked point reports a personage, so a check for occupants
    // also keeps others off it.
    EXPECT_TRUE(points[1]->ContainsType(OnTrenchObjectType::Personage));

    // A personage that dies leaves its point.
    auto* mortal = GameObject::Create("Mortal");
    auto* health = mortal->AddComponent<qel::Health>();
    auto* onTrench = mortal->AddComponent<OnTrenchObject>();
    EXPECT_EQ(onTrench->health(), health);
    // Unblocked first; otherwise the last ContainsType check would be true even after the death.
    points[1]->blockMove = false;
    points[1]->AddObject(onTrench, false, false);
    health->Death();
    EXPECT_EQ(onTrench->CurrentPoint(), nullptr);
    EXPECT_FALSE(points[1]->ContainsType(OnTrenchObjectType::Personage));

    // Highlighting enables the collider that set-up switched off, and a click then makes this the
    // last selected point.
    points[0]->Highlight(true);
    EXPECT_TRUE(click->enabled());
    points[0]->OnClick();
    EXPECT_EQ(qel::TrenchMoveManager::LastSelectedPoint(), points[0]);
}

}  // namespace
