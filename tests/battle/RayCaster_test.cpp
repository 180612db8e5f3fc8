/*
 * Builds small scenes of boxes, meshes and bodies and checks what RayCaster says about the view
 * from a point to a target collider. IsClear3Dots is read as a pair: whether the view is clear,
 * and the collider that blocked it, or null. The later tests call GetThreeKeyPoints directly,
 * where index 0 is the middle and 1 and 2 are the two outer edges as seen from the start. Those
 * edge points explain the visibility results, since a target can be seen by an edge while its
 * middle is hidden.
 */
#include "battle/BattleTestSupport.h"
#include "battle/los/RayCaster.h"
#include "engine/physics/Physics.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace {

using engine::LayerMask;
using engine::Vector3;
using qel::RayCaster;

// The mask lets every layer through, so the results here depend on the layers and flags of the
// colliders, not on the query.
const int kMask = LayerMask::AllLayers;

// Size is the full edge length around `at`: size 2 at the origin spans -1 to 1 on that axis.
engine::BoxCollider* Box(const Vector3& at, const Vector3& size, int layer, const std::string& name = "box") {
    auto* go = engine::GameObject::Create(name);
    go->transform()->setPosition(at);
    go->setLayer(layer);
    auto* b = go->AddComponent<engine::BoxCollider>();
    b->setSize(size);
    return b;
}

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class RayCasterTest : public qel::test::Fresh {};

TEST_F(RayCasterTest, AStartOnTheSurfaceIsClearWithoutARay) {
    auto* target = Box({0, 0, 0}, {2, 2, 2}, LayerMask::Default);
    Box({0, 0, -1.5f}, {4, 4, 0.2f}, LayerMask::Wall);  // would block any ray from outside
    auto r = RayCaster::IsClear3Dots({0, 0, -1}, *target, kMask);
    EXPECT_TRUE(r.first);
    EXPECT_EQ(r.second, nullptr);
}

// The wall spans x from -1.7 to 0.3 at z = 2. The ray to the middle runs at x = 0 and is stopped,
// but one to a corner at x = 1.5 crosses z = 2 between about 0.55 and 0.67 and gets past.
TEST_F(RayCasterTest, AnEdgeShowingPastAWallIsEnough) {
    auto* target = Box({0, 0, 5}, {3, 1, 1}, LayerMask::Default, "target");
    auto* wall = Box({-0.7f, 0, 2}, {2.0f, 3, 0.2f}, LayerMask::Wall, "wall");
    EXPECT_TRUE(RayCaster::IsClear3Dots({0, 0, 0}, *target, kMask).first);
    // Widen the wall over the whole silhouette: blocked, and the wall is named.
    wall->setSize({8, 3, 0.2f});
    engine::Physics::SyncTransforms();
    auto r = RayCaster::IsClear3Dots({0, 0, 0}, *target, kMask);
    EXPECT_FALSE(r.first);
    EXPECT_EQ(r.second, wall);
}

TEST_F(RayCasterTest, AStartInsideAWallHitsNothing) {
    auto* target = Box({0, 0, 5}, {1, 1, 1}, LayerMask::Default);
    auto* wall = Box({0, 0, 0}, {2, 2, 2}, LayerMask::Wall);
    auto r = RayCaster::IsClear3Dots({0, 0, 0}, *target, kMask);
    EXPECT_FALSE(r.first);
    EXPECT_EQ(r.second, wall);
}

TEST_F(RayCasterTest, ExplosionBodiesBlockOnlyWithBlockDamage) {
    auto* target = Box({0, 0, 5}, {1, 1, 1}, LayerMask::Default);
    auto* body = qel::test::MakeBody("crate", {0, -2, 2.5f}, 4);
    body->gameObject()->setLayer(LayerMask::ExplosionInteraction);
    EXPECT_TRUE(RayCaster::IsClear3Dots({0, 0, 0}, *target, kMask).first);
    body->blockDamage = true;
    auto r = RayCaster::IsClear3Dots({0, 0, 0}, *target, kMask);
    EXPECT_FALSE(r.first);
    EXPECT_EQ(r.second, body->GetComponent<engine::Collider>());
    EXPECT_FALSE(RayCaster::IsClear({0, 0, 0}, *target, kMask).first);
}

// Not clear with a null collider is a result of its own: no wall was hit, yet the target was not
// either. A null second value alone therefore does not mean a clear view.
TEST_F(RayCasterTest, ReachingAKeyPointWithoutTheTargetIsNotClear) {
    // A thin slanted triangle: its bounds' edge points lie off the mesh, and its origin too.
    auto* go = engine::GameObject::Create("sliver");
    go->transform()->setPosition({0, 0, 5});
    auto* mesh = go->AddComponent<engine::MeshCollider>();
    mesh->SetMesh({{1, 1, 0}, {1.2f, 1, 0}, {1.2f, 1.2f, 0}}, {0, 1, 2});
    auto r = RayCaster::IsClear3Dots({0, 0, 0}, *mesh, kMask);
    EXPECT_FALSE(r.first);
    EXPECT_EQ(r.second, nullptr);
}

TEST_F(RayCasterTest, BoxCornersAreVisitedInOrderAndTheFirstWinsATie) {
    auto* box = Box({0, 0, 0}, {2, 2, 2}, LayerMask::Default);
    // Seen along +z: side is -x, so the x = +1 face is smallest and the x = -1 face largest;
    // four corners tie on each face.
    auto k = RayCaster::GetThreeKeyPoints(*box, {0, 0, -10});
    ExpectNear(k[0], {0, 0, 0});
    ExpectNear(k[1], {1, -1, -1});
    ExpectNear(k[2], {-1, -1, -1});
}

// The sphere takes its largest scale: 0.5 x 3 = 1.5, although x itself is scaled by 1.
TEST_F(RayCasterTest, SphereAndCapsuleEdgesFollowNonUniformScale) {
    auto* s = engine::GameObject::Create("sphere");
    s->transform()->setLocalScale({1, 3, 2});
    s->AddComponent<engine::SphereCollider>()->setRadius(0.5f);
    auto ks = RayCaster::GetThreeKeyPoints(*s->GetComponent<engine::Collider>(), {0, 0, -10});
    ExpectNear(ks[1], {1.5f, 0, 0});
    ExpectNear(ks[2], {-1.5f, 0, 0});

    auto* c = engine::GameObject::Create("capsule");
    c->transform()->setPosition({0, 0, 20});
    c->transform()->setLocalScale({2, 1, 3});
    auto* cap = c->AddComponent<engine::CapsuleCollider>();
    cap->setRadius(0.5f);
    cap->setHeight(3);
    cap->setDirection(0);  // along x: the side runs along the axis
    auto kc = RayCaster::GetThreeKeyPoints(*cap, {0, 0, 10});
    // 2 x (1.5 - 0.5) x 1 + 0.5 x 3
    ExpectNear(kc[1], {3.5f, 0, 20});
    ExpectNear(kc[2], {-3.5f, 0, 20});
}

// The view direction is parallel to world up here, so their cross product would be zero and give
// no side. With side at -z, the low end k[1] lies at z = +0.5 and the high end k[2] at -0.5.
TEST_F(RayCasterTest, LookingStraightUpUsesTheWorldRight) {
    auto* box = Box({0, 10, 0}, {1, 1, 1}, LayerMask::Default);
    auto k = RayCaster::GetThreeKeyPoints(*box, {0, 0, 0});
    // side = up x right = (0, 0, -1)
    EXPECT_NEAR(k[1].z, 0.5f, 1e-5f);
    EXPECT_NEAR(k[2].z, -0.5f, 1e-5f);
}

}  // namespace
