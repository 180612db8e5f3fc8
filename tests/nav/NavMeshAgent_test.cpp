/*
 * Checks how agents walk, avoid each other and keep to the navigation mesh, on a plain corridor
 * built by the fixture or by the test itself. An agent is given a destination, the engine is run
 * for a number of frames or seconds, and the transform is read back. The tests that loop over
 * cases reset the engine for each one, so agents and positions from an earlier case must not be
 * used afterwards.
 */
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;
using engine::NavMeshAgent;
using engine::Vector3;

// A corridor 20 long (x 0..20, z -w/2..w/2), its floor at y = 0.
void Corridor(float width = 4) {
    auto* go = GameObject::Create("Corridor");
    // The box is 0.2 thick and centred at y -0.1, which puts its top at 0; centred at x 10, its
    // length of 20 runs from 0 to 20.
    go->transform()->setPosition({10, -0.1f, 0});
    go->AddComponent<engine::NavMeshSource>()->SetBox(Vector3(0), {20, 0.2f, width});
}

NavMeshAgent* Walker(const std::string& name, Vector3 at, int priority = 50) {
    auto* go = GameObject::Create(name);
    // Set before the agent is added, because an enabled agent moves itself to the nearest mesh
    // point.
    go->transform()->setPosition(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->setRadius(0.4f);
    agent->setSpeed(3.5f);
    agent->setAvoidancePriority(priority);
    return agent;
}

Vector3 Pos(const NavMeshAgent* a) { return a->transform()->position(); }

float Flat(Vector3 a, Vector3 b) { return glm::distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z)); }

class NavMeshAgentTest : public qel::test::Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        Corridor();
    }
};

TEST_F(NavMeshAgentTest, WalkerPassesAStandingAgentWithoutPushingIt) {
    struct Row {
        const char* name;
        Vector3 goal;
        bool arrives;
    } rows[] = {
        {"past it", {18, 0, 0}, true},
        {"to a point it stands on", {10.3f, 0, 0}, false},
    };
    for (const auto& r : rows) {
        // Narrow: 2.4 of mesh across, so the walker brushes past the agent in the middle.
        Engine::ResetAll();
        Corridor(3.0f);
        auto* stander = Walker("Stander", {10, 0, 0}, 50);
        auto* walker = Walker("Walker", {2, 0, 0}, 51);
        const Vector3 standsAt = Pos(stander);
        ASSERT_TRUE(walker->SetDestination(r.goal)) << r.name;
        float moved = 0;
        int frames = 0;
        // The frame limit ends the second case, which can't arrive: within 0.1 of x 10.3 the
        // walker would be at most 0.4 from the stander, closer than the 0.6 demanded below.
        for (; frames < 600 && Flat(Pos(walker), r.goal) > 0.1f; ++frames) {
            Engine::Frame();
            // The largest shift over the whole walk is kept, so a push that is undone later is
            // still noticed.
            moved = std::max(moved, glm::distance(Pos(stander), standsAt));
            // Two radii of 0.4 make 0.8; the bound of 0.6 leaves room for a slight overlap in
            // passing.
            EXPECT_GE(Flat(Pos(walker), Pos(stander)), 0.6f) << r.name << ": walked through at frame " << frames;
        }
        EXPECT_EQ(Flat(Pos(walker), r.goal) <= 0.1f, r.arrives) << r.name;
        EXPECT_LT(moved, 1e-4f) << r.name << ": the standing agent was pushed";
    }
}

TEST_F(NavMeshAgentTest, LowerPriorityValueIsNeverPushed) {
    struct Row {
        int first, second;
        bool firstMoves, secondMoves;
    } rows[] = {{50, 50, true, true}, {50, 51, false, true}, {51, 50, true, false}};
    for (const auto& r : rows) {
        Engine::ResetAll();
        Corridor();
        // Overlapping by 0.5 where they stand.
        auto* a = Walker("A", {10, 0, 0}, r.first);
        auto* b = Walker("B", {10.3f, 0, 0}, r.second);
        const Vector3 a0 = Pos(a), b0 = Pos(b);
        Engine::RunFrames(20);
        const std::string row = std::to_string(r.first) + " vs " + std::to_string(r.second);
        // They start 0.3 apart and need 0.8 to be clear. With equal values each gives way by about
        // 0.25; otherwise the agent with the higher value covers the whole 0.5.
        EXPECT_GE(Flat(Pos(a), Pos(b)), 0.75f) << row;
        EXPECT_EQ(Flat(Pos(a), a0) > 0.05f, r.firstMoves) << row;
        EXPECT_EQ(Flat(Pos(b), b0) > 0.05f, r.secondMoves) << row;
        if (r.first == r.second) {
            EXPECT_NEAR(Flat(Pos(a), a0), Flat(Pos(b), b0), 0.02f) << "equal values share";
        }
    }
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesItsTransformAloneAndEnabledStandsOnTheMesh) {
    auto* agent = Walker("Agent", {5, 0.3f, 0});
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(Pos(agent).y, 0.0f, 0.03f) << "placed on the nearest mesh point";

    agent->setEnabled(false);
    agent->transform()->setPosition({6, 1.2f, 1});  // e.g. flung by an explosion
    EXPECT_FALSE(agent->SetDestination({15, 0, 0}));
    EXPECT_FALSE(agent->Warp({15, 0, 0}));
    Engine::RunFrames(10);
    EXPECT_EQ(Pos(agent), Vector3(6, 1.2f, 1));
    EXPECT_FALSE(agent->isOnNavMesh());

    agent->setEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    // A height of 1.2 is still near enough for the agent to be put back on the mesh straight
    // below, while the Warp to height 9 further down is refused.
    EXPECT_LT(glm::distance(Pos(agent), Vector3(6, 0, 1)), 0.05f);

    // Warp: onto the mesh, path dropped; far off the mesh it refuses and nothing moves.
    ASSERT_TRUE(agent->SetDestination({18, 0, 0}));
    Engine::RunFrames(5);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_TRUE(agent->Warp({12, 0.2f, -1}));
    EXPECT_LT(glm::distance(Pos(agent), Vector3(12, 0, -1)), 0.05f);
    EXPECT_FALSE(agent->hasPath());
    const Vector3 warpedTo = Pos(agent);
    Engine::RunFrames(5);
    EXPECT_EQ(Pos(agent), warpedTo) << "no path after a warp";
    EXPECT_FALSE(agent->Warp({12, 9, -1}));
    EXPECT_EQ(Pos(agent), warpedTo);
}

TEST_F(NavMeshAgentTest, HaltKeepsThePathAndResumeFinishesIt) {
    auto* agent = Walker("Agent", {2, 0, 0});
    const Vector3 goal(18, 0, 1);
    ASSERT_TRUE(agent->SetDestination(goal));
    // The path is asked for here and found during the next frame.
    EXPECT_TRUE(agent->pathPending());
    Engine::Frame();
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), engine::NavMeshPathStatus::PathComplete);
    Engine::RunFrames(30);

    agent->setIsStopped(true);
    const Vector3 haltedAt = Pos(agent);
    Engine::RunFrames(30);
    EXPECT_EQ(Pos(agent), haltedAt);
    EXPECT_TRUE(agent->hasPath());
    // Nothing stands in the corridor, so the path is a straight line and its length equals the
    // flat distance.
    EXPECT_NEAR(agent->remainingDistance(), Flat(haltedAt, goal), 0.05f);

    // Moved while halted (knocked down): the walk resumes from where it landed.
    agent->transform()->setPosition({9, 0, -1.2f});
    agent->setIsStopped(false);
    // From there the goal is about 9.3 away, which takes under 3 s at speed 3.5.
    Engine::RunSeconds(6);
    EXPECT_LE(Flat(Pos(agent), goal), 0.1f);
    EXPECT_NEAR(agent->remainingDistance(), 0.0f, 0.1f);
}

TEST_F(NavMeshAgentTest, AgentsStandStillAtTimeScaleZeroAndReplayTheSame) {
    auto run = [] {
        Engine::ResetAll();
        Corridor();
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 6; ++i) {
            // Starts and goals lie on opposite sides and the priorities alternate between 50 and
            // 51, so the agents cross and have to make way for each other.
            agents.push_back(Walker("A" + std::to_string(i), {1.0f + i, 0, -1.5f + 0.6f * i}, 50 + i % 2));
            agents.back()->SetDestination({19.0f - i, 0, 1.5f - 0.6f * i});
        }
        Engine::RunFrames(90);
        engine::Time::setTimeScale(0);
        std::vector<Vector3> at;
        for (auto* a : agents) at.push_back(Pos(a));
        Engine::RunFrames(10);
        for (std::size_t i = 0; i < agents.size(); ++i) EXPECT_EQ(Pos(agents[i]), at[i]) << "time scale 0";
        return at;
    };
    // Compared exactly, so a result that hangs on addresses or left-over state can show up.
    // ResetAll must also undo the time scale of 0, or the second group would stay where it was
    // placed.
    EXPECT_EQ(run(), run());
}

TEST_F(NavMeshAgentTest, AKinematicBodyFollowsItsAgent) {
    auto* agent = Walker("Body", {2, 0, 0});
    agent->gameObject()->AddComponent<engine::BoxCollider>()->setSize({0.8f, 1.8f, 0.8f});
    agent->gameObject()->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    ASSERT_TRUE(agent->SetDestination({12, 0, 0}));
    Engine::RunSeconds(5);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({12, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), agent->gameObject());
    // The corridor has no collider, so a ray at the start meets nothing once the body has moved
    // with its agent.
    EXPECT_FALSE(engine::Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit)) << "left nothing behind";
}

TEST_F(NavMeshAgentTest, LevelSceneAgentsGoWithTheirScene) {
    engine::SceneManager::Register("NavAgentLevel", [] {
        Walker("Agent", {3, 0, 0});  // enabled when the builder is done, after the floor
        Corridor();
    });
    engine::SceneManager::LoadSceneAsync("NavAgentLevel");
    // One frame is enough for the load to finish and the agent to be found.
    Engine::Frame();
    auto* agent = engine::Find::ObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(agent->gameObject()->scene(), engine::SceneManager::GetSceneByName("NavAgentLevel"));
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    Engine::RunFrames(30);
    EXPECT_GT(Pos(agent).x, 4.0f) << "walks on its own scene's mesh";
    // The agent belongs to the scene, so unloading has to destroy it without a separate call.
    engine::SceneManager::UnloadSceneAsync("NavAgentLevel");
    Engine::RunFrames(3);
    EXPECT_EQ(engine::Find::ObjectOfType<NavMeshAgent>(), nullptr);
}

}  // namespace
