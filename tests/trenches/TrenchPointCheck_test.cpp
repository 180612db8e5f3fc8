/*
 * Builds a small level with two deliberate mistakes, loads it as a scene and runs the point check
 * on it. The check returns the number of problems and writes a line for each to the stream, so the
 * test compares both the count and the wording.
 */
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchManager.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "battle/trenches/TrenchPointCheck.h"
#include "engine/World.h"
#include "engine/nav/NavMeshSource.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using engine::GameObject;
using engine::Vector3;

// Scene builders outlive resets: this deliberately bad level must not reach the asset
// checks of later tests.
class TrenchPointCheckTest : public qel::test::Fresh {
protected:
    void TearDown() override {
        engine::SceneManager::Unregister("CheckLevel");
        Fresh::TearDown();
    }
};

TEST_F(TrenchPointCheckTest, ReportsPointsOffTheMeshAndPointsWithoutANeighbour) {
    engine::SceneManager::Register("CheckLevel", [] {
        auto* floor = GameObject::Create("Floor");
        floor->transform()->setPosition({10, -0.1f, 0});
        floor->AddComponent<engine::NavMeshSource>()->SetBox(Vector3(0), {20, 0.2f, 3});
        auto* go = GameObject::Create("Trench");
        auto* trench = go->AddComponent<qel::Trench>();
        go->AddComponent<qel::TrenchNavMove>();
        auto* parent = GameObject::Create("Points", go->transform());
        trench->pointsParent = parent->transform();
        // The floor spans x 0 to 20 with its top at 0. Point2 floats 0.2 up, inside the 0.25
        // tolerance, while Point3 at 0.4 is outside it. Point4 is on the floor but 7 along x from
        // the closest other point, too far for a step.
        const Vector3 at[] = {{2, 0, 0}, {4, 0, 0}, {6, 0.2f, 0}, {8, 0.4f, 0}, {15, 0, 0}};
        for (int i = 0; i < 5; ++i) {
            auto* p = GameObject::Create("Point" + std::to_string(i), parent->transform());
            p->transform()->setPosition(at[i]);
            p->AddComponent<qel::TrenchPoint>();
        }
        GameObject::Create("Trenches")->AddComponent<qel::TrenchManager>()->trenches = {trench};
    });
    engine::SceneManager::LoadSceneAsync("CheckLevel");
    // The load is asynchronous, so a frame runs before the scene is looked up and checked.
    engine::Engine::Frame();
    std::ostringstream out;
    // Two problems in total means Point3 is counted once, for being off the mesh, and not again
    // for lacking a neighbour.
    EXPECT_EQ(qel::TrenchPointCheck::Check(engine::SceneManager::GetSceneByName("CheckLevel"), out), 2) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("scene CheckLevel: trench 0 point 'Point3' lies more than 0.25 from the navigation mesh"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("scene CheckLevel: trench 0 point 'Point4' has no neighbour a step away"), std::string::npos)
        << text;
}

}  // namespace
