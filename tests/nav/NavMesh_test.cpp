/*
 * Builds small worlds out of floor slabs and checks what the navigation mesh made from them
 * answers: paths, nearest points, edge rays, area masks and blocking walls. Floor turns a centre
 * and a size into a mesh source, NavMeshTest lays the same three slabs before each of its tests,
 * and table rows hold queries with their expected results. No test calls a build step: adding,
 * disabling or unloading a source is enough to change what the next query sees. The level test
 * starts empty and drives scenes through frames.
 */
#include "engine/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

// A floor slab whose top lies at y = 0.
GameObject* Floor(const std::string& name, Vector3 center, Vector3 size, int area = 0) {
    // The y of center and size is ignored: the object sits at -0.1 and the box is 0.2 high, so its
    // top is at -0.1 + 0.1 = 0.
    auto* go = GameObject::Create(name);
    go->transform()->setPosition(Vector3(center.x, -0.1f, center.z));
    auto* src = go->AddComponent<engine::NavMeshSource>();
    src->SetBox(Vector3(0), Vector3(size.x, 0.2f, size.z));
    src->setArea(area);
    return go;
}

// An L of two 2-wide legs (x 0..10 at z 0..2, then z 0..10 at x 8..10) and, apart from it,
// an island in area 2. The mesh keeps 0.3 from every edge.
class NavMeshTest : public qel::test::Fresh {
protected:
    // The legs overlap in the square x 8..10, z 0..2, which joins them into one surface. The
    // island covers x 18..22, a gap of 8 from leg A's end.
    void SetUp() override {
        Fresh::SetUp();
        Floor("LegA", {5, 0, 1}, {10, 0, 2});
        Floor("LegB", {9, 0, 5}, {2, 0, 10});
        Floor("Island", {20, 0, 1}, {4, 0, 4}, 2);
    }
};

void ExpectNear(const Vector3& got, const Vector3& want, float tol, const std::string& what) {
    EXPECT_LE(glm::distance(got, want), tol) << what << ": got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

struct PathRow {
    const char* name;
    Vector3 from, to;
    bool found;
    NavMeshPathStatus status;
    int corners;  // -1: not checked
    Vector3 last;
    float length;  // < 0: not checked
};

TEST_F(NavMeshTest, PathsReportStatusCornersAndLength) {
    // The inner corner (8, 2) moves by the margin to (8.3, 1.7), so from (1, 1) the offset is
    // (7.3, 0.7), about 7.33 long. From there to (9, 9) it is (0.7, 7.3), hence twice the leg,
    // about 14.67.
    const float leg = glm::length(Vector3(7.3f, 0, 0.7f));  // start to the inner corner
    const PathRow rows[] = {
        {"straight along a leg", {1, 0, 1}, {7, 0, 1}, true, NavMeshPathStatus::PathComplete, 2, {7, 0, 1}, 6.0f},
        {"round the inner corner", {1, 0, 1}, {9, 0, 9}, true, NavMeshPathStatus::PathComplete, -1, {9, 0, 9}, 2 * leg},
        {"to the island ends at the nearest reachable point", {1, 0, 1}, {20, 0, 1}, true,
         NavMeshPathStatus::PathPartial, -1, {9.7f, 0, 1}, -1},
        {"an end 0.3 above the floor is not reached", {1, 0, 1}, {7, 0.3f, 1}, true, NavMeshPathStatus::PathPartial, 2,
         {7, 0, 1}, 6.0f},
        {"a start far above the mesh", {1, 5, 1}, {7, 0, 1}, false, NavMeshPathStatus::PathInvalid, 0, {}, -1},
    };
    for (const auto& r : rows) {
        NavMeshPath path;
        EXPECT_EQ(NavMesh::CalculatePath(r.from, r.to, NavMesh::AllAreas, path), r.found) << r.name;
        EXPECT_EQ(path.status, r.status) << r.name;
        if (r.corners >= 0) {
            EXPECT_EQ(static_cast<int>(path.corners.size()), r.corners) << r.name;
        }
        // A failed path has no corners, and front() and back() below need at least one.
        if (!r.found) continue;
        ASSERT_FALSE(path.corners.empty()) << r.name;
        ExpectNear(path.corners.front(), r.from, 0.05f, std::string(r.name) + " start");
        ExpectNear(path.corners.back(), r.last, 0.15f, std::string(r.name) + " end");
        if (r.length >= 0) {
            EXPECT_NEAR(path.Length(), r.length, 0.2f) << r.name;
        }
    }
    // The path turns only where the kept-off edges of both legs meet, round the inner corner
    // of the L (the kept-off margin bevels it, so it may take two turns there).
    NavMeshPath path;
    NavMesh::CalculatePath({1, 0, 1}, {9, 0, 9}, NavMesh::AllAreas, path);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LE(path.corners.size(), 4u);
    // Start and end are left out. Writing i + 1 < size() instead of i < size() - 1 keeps the
    // unsigned count from wrapping.
    for (std::size_t i = 1; i + 1 < path.corners.size(); ++i)
        ExpectNear(path.corners[i], {8.2f, 0, 1.8f}, 0.35f, "turn " + std::to_string(i));
}

struct SampleRow {
    const char* name;
    Vector3 at;
    float distance;
    int mask;
    bool hit;
    Vector3 where;
    int hitMask;
};

TEST_F(NavMeshTest, SampleFindsTheNearestPointWithinTheDistanceOnTheMask) {
    // Both corner rows measure to (0.3, 0, 1): 0.4 across and 0.45 down make sqrt(0.16 + 0.2025),
    // about 0.6, so 0.5 misses and 0.7 finds it.
    const SampleRow rows[] = {
        {"on the floor", {2, 0, 1}, 0.5f, NavMesh::AllAreas, true, {2, 0, 1}, 1},
        {"0.4 above", {2, 0.4f, 1}, 0.5f, NavMesh::AllAreas, true, {2, 0, 1}, 1},
        {"0.6 above", {2, 0.6f, 1}, 0.5f, NavMesh::AllAreas, false, {}, 0},
        // Inside the (d, d, d) box but 0.6 away in a straight line.
        {"off a corner inside the box", {-0.1f, 0.45f, 1}, 0.5f, NavMesh::AllAreas, false, {}, 0},
        {"off a corner, farther allowed", {-0.1f, 0.45f, 1}, 0.7f, NavMesh::AllAreas, true, {0.3f, 0, 1}, 1},
        {"island on area 0 only", {20, 0, 1}, 0.5f, 1, false, {}, 0},
        {"island on area 2", {20, 0, 1}, 0.5f, 1 << 2, true, {20, 0, 1}, 1 << 2},
        {"floor on area 2 only", {2, 0, 1}, 0.5f, 1 << 2, false, {}, 0},
    };
    for (const auto& r : rows) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(r.at, hit, r.distance, r.mask), r.hit) << r.name;
        EXPECT_EQ(hit.hit, r.hit) << r.name;
        if (!r.hit) continue;
        ExpectNear(hit.position, r.where, 0.12f, r.name);
        EXPECT_EQ(hit.mask, r.hitMask) << r.name;
        // Measured to the returned position, not to the row's point, so the tolerance can be far
        // tighter than the 0.12 above.
        EXPECT_NEAR(hit.distance, glm::distance(hit.position, r.at), 1e-4f) << r.name;
    }
}

TEST_F(NavMeshTest, RayStopsAtTheMeshEdge) {
    // Raycast returns true when an edge stops the ray and false when it gets to its end; position
    // is filled in both cases. The side edge at z = 2 stops it at 2 - 0.3 = 1.7.
    struct Row {
        const char* name;
        Vector3 from, to;
        bool hit;
        Vector3 where;
    } rows[] = {
        {"across the side edge", {2, 0, 1}, {2, 0, 5}, true, {2, 0, 1.7f}},
        {"along the leg", {2, 0, 1}, {7, 0, 1}, false, {7, 0, 1}},
        {"towards the island", {9, 0, 1}, {20, 0, 1}, true, {9.7f, 0, 1}},
    };
    for (const auto& r : rows) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::Raycast(r.from, r.to, hit, NavMesh::AllAreas), r.hit) << r.name;
        EXPECT_EQ(hit.hit, r.hit) << r.name;
        ExpectNear(hit.position, r.where, 0.12f, r.name);
    }
}

TEST_F(NavMeshTest, AreaMaskMakesOtherAreasWalls) {
    // It spans x 9.9..20.1, overlapping leg A by 0.1 and the island by about 2, so no gap is left.
    Floor("Bridge", {15, 0, 1}, {10.2f, 0, 2}, 1);  // joins leg A's end to the island
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({1, 0, 1}, {20, 0, 1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // << binds tighter than |, so the mask is 1 | 4 = 5: areas 0 and 2 without the bridge's area
    // 1.
    EXPECT_TRUE(NavMesh::CalculatePath({1, 0, 1}, {20, 0, 1}, 1 | 1 << 2, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);

    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({5, 0, 1}, {20, 0, 1}, hit, 1));
    // The floor goes on past this border, so no 0.3 margin applies; a stop at 9.7 would be outside
    // the tolerance.
    EXPECT_NEAR(hit.position.x, 10.0f, 0.2f);
}

TEST_F(NavMeshTest, WallsThatAreNotWalkableCutTheFloor) {
    auto* wall = GameObject::Create("Wall");
    wall->transform()->setPosition({5, 1, 1});
    auto* src = wall->AddComponent<engine::NavMeshSource>();
    // The wall fills x 4.8..5.2 and the leg's whole width z 0..2, so there is no way round it.
    src->SetBox(Vector3(0), {0.4f, 2, 2});
    src->setWalkable(false);
    NavMeshPath path;
    NavMesh::CalculatePath({1, 0, 1}, {7, 0, 1}, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({5, 2, 1}, hit, 0.5f, NavMesh::AllAreas)) << "no mesh on top of a wall";
}

class NavLevelTest : public qel::test::Fresh {};

TEST_F(NavLevelTest, SourcesChangeTheMeshAndTheLevelSceneTakesItAlong) {
    engine::SceneManager::Register("NavLevel", [] { Floor("Ground", {0, 0, 0}, {6, 0, 6}); });
    EXPECT_FALSE(NavMesh::HasMesh());
    // Loading and unloading are checked after the Frame() that follows them, whereas SetActive
    // changes the mesh with no frame in between.
    engine::SceneManager::LoadSceneAsync("NavLevel");
    engine::Engine::Frame();
    ASSERT_TRUE(NavMesh::HasMesh());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));

    auto* ground = engine::Find::ObjectByName("Ground");
    ASSERT_NE(ground, nullptr);
    ground->SetActive(false);
    EXPECT_FALSE(NavMesh::HasMesh());
    ground->SetActive(true);
    EXPECT_TRUE(NavMesh::HasMesh());

    engine::SceneManager::UnloadSceneAsync("NavLevel");
    engine::Engine::Frame();
    EXPECT_FALSE(NavMesh::HasMesh());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
}

}  // namespace
