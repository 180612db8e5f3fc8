/*
 * Checks ray, overlap and closest-point queries against shapes whose answers can be worked out by
 * hand, without simulating a step. The fixture's row of boxes serves the ray and filter tests,
 * where masks, trigger settings, disabled colliders and moved objects decide what is found. The
 * closest-point test runs one body over a table of cases, with the shape placed off the origin.
 * The rest covers a flat mesh and the layer names and masks.
 */
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;
using qel::test::Place;
using qel::test::StaticBox;

class QueriesTest : public qel::test::Fresh {
protected:
    // A row of unit boxes along +x at x = 2, 4, 6: default, wall, trigger.
    void SetUp() override {
        Fresh::SetUp();
        // The boxes cover x 1.5..2.5, 3.5..4.5 and 5.5..6.5, which gives the ray distances below.
        first = StaticBox({2, 0, 0}, {1, 1, 1}, LayerMask::Default, "first");
        wall = StaticBox({4, 0, 0}, {1, 1, 1}, LayerMask::Wall, "wall");
        trigger = StaticBox({6, 0, 0}, {1, 1, 1}, LayerMask::Default, "trigger");
        trigger->setIsTrigger(true);
    }
    engine::BoxCollider *first = nullptr, *wall = nullptr, *trigger = nullptr;
};

TEST_F(QueriesTest, RaysKeepToTheirMaskAndSortByDistance) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, first);
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
    EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));

    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, LayerMask::GetMask({"Wall"})));
    EXPECT_EQ(hit.collider, wall);
    // The nearest face is 1.5 away, so a ray of 1.4 falls short.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 1.4f));

    auto all = Physics::RaycastAll({10, 0, 0}, {-1, 0, 0});
    ASSERT_EQ(all.size(), 2u);  // the trigger is left out by default
    EXPECT_EQ(all[0].collider, wall);
    EXPECT_EQ(all[1].collider, first);
    auto withTriggers = Physics::RaycastAll({10, 0, 0}, {-1, 0, 0}, Physics::Infinity, LayerMask::AllLayers,
                                            QueryTriggerInteraction::Collide);
    ASSERT_EQ(withTriggers.size(), 3u);
    // Coming from x = 10, the trigger's face at 6.5 is met first: results go from nearest to
    // farthest, not by creation.
    EXPECT_EQ(withTriggers[0].collider, trigger);
}

TEST_F(QueriesTest, ARayStartingInsideABoxDoesNotReportIt) {
    auto all = Physics::RaycastAll({2, 0, 0}, {1, 0, 0});
    ASSERT_EQ(all.size(), 1u);
    // The start is the centre of first, and the trigger is skipped by default, so the wall alone
    // is left.
    EXPECT_EQ(all[0].collider, wall);
}

TEST_F(QueriesTest, DisabledCollidersAndInactiveObjectsAreNeverFound) {
    first->setEnabled(false);
    wall->gameObject()->SetActive(false);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    // The sphere spans x 1..5 and would touch both first and wall if they were active.
    EXPECT_TRUE(Physics::OverlapSphere({3, 0, 0}, 2).empty());
    first->setEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
}

TEST_F(QueriesTest, OverlapFillsABoundedBufferInCreationOrder) {
    std::vector<engine::Collider*> made;
    for (int i = 0; i < 12; ++i) made.push_back(StaticBox({100, 10, static_cast<float>(i)}, {0.5f, 0.5f, 0.5f}));
    std::array<engine::Collider*, 8> buffer{};
    buffer.fill(nullptr);
    int n = Physics::OverlapSphereNonAlloc({100, 10, 5.5f}, 20, buffer);
    // The count is what was written, 8, not the 12 boxes in reach. Those kept are the earliest
    // made, z 0..7, although the sphere is centred at z = 5.5.
    ASSERT_EQ(n, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(buffer[static_cast<std::size_t>(i)], made[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Physics::OverlapSphere({100, 10, 5.5f}, 20).size(), 12u);
    // The sphere must really touch the shape, not only its bounds.
    auto near = Physics::OverlapSphere({101.2f, 10, 0}, 0.9f);
    EXPECT_TRUE(near.empty());
    // The box's face is at x = 100.25, so the gap from 101.2 is 0.95: 0.9 misses and 0.96 touches.
    EXPECT_EQ(Physics::OverlapSphere({101.2f, 10, 0}, 0.96f).size(), 1u);
    // A mask of -1 has every bit set, so the trigger option alone makes the difference to the next
    // check.
    EXPECT_EQ(Physics::OverlapSphere({6, 0, 0}, 0.1f, -1, QueryTriggerInteraction::Collide).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({6, 0, 0}, 0.1f).empty());
}

TEST_F(QueriesTest, QueriesSeeTransformMovesAfterASync) {
    first->transform()->setPosition({2, 5, 0});
    // No step runs here, so this call is what brings the new position to the query.
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, first);
}

struct ClosestCase {
    const char* name;
    int shape;  // 0 box, 1 sphere, 2.. capsule along axis shape - 2
    Vector3 query;
    Vector3 expected;
};

class ClosestPointTest : public qel::test::Fresh, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPointTest, IsExactOutsideOnTheSurfaceAndInside) {
    const auto& c = GetParam();
    auto* go = Place("shape", {1, 2, 3});
    engine::Collider* col = nullptr;
    if (c.shape == 0) {
        auto* b = go->AddComponent<engine::BoxCollider>();
        b->setSize({2, 4, 6});
        col = b;
    } else if (c.shape == 1) {
        auto* s = go->AddComponent<engine::SphereCollider>();
        s->setRadius(1);
        col = s;
    } else {
        auto* cap = go->AddComponent<engine::CapsuleCollider>();
        cap->setRadius(0.5f);
        // The height includes the caps: 1.5 from the centre to each tip, with the inner segment
        // from -1 to 1. In the case "capsule x side", (0.5, 3, 0) is nearest to the segment point
        // (0.5, 0, 0), and the radius leads to (0.5, 0.5, 0).
        cap->setHeight(3);
        cap->setDirection(c.shape - 2);
        col = cap;
    }
    // Cases are offsets, so the shape's position is added to the query and taken off the answer. A
    // point inside comes back unchanged.
    Vector3 got = Physics::ClosestPoint(c.query + Vector3(1, 2, 3), *col) - Vector3(1, 2, 3);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.name;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.name;
    EXPECT_NEAR(got.z, c.expected.z, 1e-5f) << c.name;
}

// Offsets from the shape's centre.
INSTANTIATE_TEST_SUITE_P(Shapes, ClosestPointTest,
                         ::testing::Values(ClosestCase{"box outside", 0, {5, 0, 0}, {1, 0, 0}},
                                           ClosestCase{"box corner", 0, {5, 5, 5}, {1, 2, 3}},
                                           ClosestCase{"box surface", 0, {0, 2, 0}, {0, 2, 0}},
                                           ClosestCase{"box inside", 0, {0.5f, 1, -1}, {0.5f, 1, -1}},
                                           ClosestCase{"sphere outside", 1, {0, 0, 3}, {0, 0, 1}},
                                           ClosestCase{"sphere surface", 1, {0, -1, 0}, {0, -1, 0}},
                                           ClosestCase{"sphere inside", 1, {0.2f, 0.2f, 0}, {0.2f, 0.2f, 0}},
                                           ClosestCase{"capsule x cap", 2, {4, 0, 0}, {1.5f, 0, 0}},
                                           ClosestCase{"capsule x side", 2, {0.5f, 3, 0}, {0.5f, 0.5f, 0}},
                                           ClosestCase{"capsule y cap", 3, {0, -4, 0}, {0, -1.5f, 0}},
                                           ClosestCase{"capsule y side", 3, {2, 0.7f, 0}, {0.5f, 0.7f, 0}},
                                           ClosestCase{"capsule y inside", 3, {0, 1.2f, 0.1f}, {0, 1.2f, 0.1f}},
                                           ClosestCase{"capsule z cap", 4, {0, 0, 9}, {0, 0, 1.5f}},
                                           ClosestCase{"capsule z surface", 4, {0, 0.5f, 0}, {0, 0.5f, 0}}));

TEST_F(QueriesTest, AMeshAnswersOnItsBoundsAndIsHitFromEitherSide) {
    auto* go = Place("ground", {0, -5, 0});
    auto* m = go->AddComponent<engine::MeshCollider>();
    // The two triangles share the diagonal x = z. The rays below, at x = z = 0.3, land right on it
    // and must not slip through between them.
    m->SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 1, 2, 0, 2, 3});
    Vector3 q = Physics::ClosestPoint({0, 0, 0}, *m);
    EXPECT_EQ(q, Vector3(0, -5, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.3f, -1, 0.3f}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(hit.distance, 4);
    EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
    ASSERT_TRUE(Physics::Raycast({0.3f, -9, 0.3f}, {0, 1, 0}, hit));
    // The normal faces the side the ray came from: +y from above, -y from below.
    EXPECT_EQ(hit.normal, Vector3(0, -1, 0));
}

TEST(Layers, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Wall"), LayerMask::Wall);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(LayerMask::MainCharacterLayer), "MainCharacterLayer");
    // An unknown name adds no bit; its layer number would be -1, which cannot serve as a shift.
    EXPECT_EQ(LayerMask::GetMask({"Wall", "ExplosionInteraction", "nope"}),
              (1 << LayerMask::Wall) | (1 << LayerMask::ExplosionInteraction));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::DefaultRaycastLayers, 2));
}

}  // namespace
