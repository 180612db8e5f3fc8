/*
 * Checks what joints hold, what they let turn and how they change contacts, by stepping a few
 * jointed boxes and measuring where they end up. An anchor is given in the body's own space, and a
 * joint without a connected body holds to the world point where its anchor lies. The last test
 * takes a door from hinged to broken through the game's own explosion component.
 */
#include "battle/explosions/DoorExplosion.h"
#include "battle/explosions/MayExplode.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using qel::test::DynamicBox;
using qel::test::Steps;

class JointsTest : public qel::test::Fresh {};

TEST_F(JointsTest, AJointHoldsABodyUntilItIsRemoved) {
    auto* bob = DynamicBox({1, 5, 0}, {0.3f, 0.3f, 0.3f});
    auto* joint = bob->gameObject()->AddComponent<engine::CharacterJoint>();
    joint->setAnchor({-1, 0, 0});  // the world point (0, 5, 0)
    Steps(100);
    float reach = glm::length(bob->transform()->position() - Vector3(0, 5, 0));
    EXPECT_NEAR(reach, 1, 0.05f);
    EXPECT_LT(bob->transform()->position().y, 5);  // swung down
    engine::Destroy(joint);
    joint->setEnabled(false);
    Steps(50);
    // While held, the body could not get below 5 - 1 = 4, so a y under 2 shows that it was
    // released.
    EXPECT_LT(bob->transform()->position().y, 2);
}

TEST_F(JointsTest, JoinedBodiesDoNotCollide) {
    auto* a = DynamicBox({0, 5, 0}, {1, 1, 1}, 1, "a");
    a->setIsKinematic(true);
    auto* b = DynamicBox({0, 5, 0}, {1, 1, 1}, 1, "b");  // overlapping a on purpose
    auto* j = b->gameObject()->AddComponent<engine::ConfigurableJoint>();
    j->setConnectedBody(a);
    std::vector<std::string> log;
    auto* l = b->gameObject()->AddComponent<qel::test::ContactLog>();
    l->log = &log;
    // Gravity pulls on b the whole time, and the joint alone carries it.
    Steps(20);
    EXPECT_TRUE(log.empty());
    EXPECT_NEAR(b->transform()->position().y, 5, 0.01f);  // locked to a, not pushed out
}

TEST_F(JointsTest, AFreeAxisTurnsAndALockedOneHolds) {
    auto* door = DynamicBox({0.5f, 1, 0}, {1, 2, 0.1f}, 1, "door");
    door->setUseGravity(false);
    auto* hinge = door->gameObject()->AddComponent<engine::ConfigurableJoint>();
    hinge->setAnchor({-0.5f, 0, 0});
    hinge->angularMotion = {engine::ConfigurableJointMotion::Locked, engine::ConfigurableJointMotion::Free,
                            engine::ConfigurableJointMotion::Locked};
    Steps(1);
    // The push lands on the far edge, 1 away from the hinge line at x = 0, and turns the door
    // about y, its one free axis.
    door->AddForceAtPosition({0, 0, 2}, {1, 1, 0}, engine::ForceMode::Impulse);
    Steps(10);
    EXPECT_GT(std::abs(door->angularVelocity().y), 0.5f);
    EXPECT_NEAR(door->angularVelocity().x, 0, 0.05f);
    float reach = glm::length(door->worldCenterOfMass() - Vector3(0, 1, 0));
    EXPECT_NEAR(reach, 0.5f, 0.02f);
}

TEST_F(JointsTest, ABrokenDoorFallsLoose) {
    qel::test::StaticBox({0, -0.5f, 0}, {10, 1, 10}, 0, "ground");
    auto* rb = DynamicBox({0.5f, 1.1f, 0}, {1, 2, 0.1f}, 5, "door");
    rb->setConstraints(engine::FreezeRotation);
    auto* hinge = rb->gameObject()->AddComponent<engine::ConfigurableJoint>();
    hinge->setAnchor({-0.5f, 0, 0});
    auto* me = rb->gameObject()->AddComponent<qel::MayExplode>();
    me->rb = rb;
    me->CantHit = true;
    auto* door = rb->gameObject()->AddComponent<qel::DoorExplosion>();
    door->joint = hinge;
    door->rb = rb;
    door->mayExplode = me;
    Steps(20);
    // The door's bottom hangs 0.1 above the ground. Without the hinge it would settle at 1.0,
    // outside the tolerance.
    EXPECT_NEAR(rb->transform()->position().y, 1.1f, 0.01f);
    door->OnExplodeDoor();
    // The push lands 0.9 above the starting centre to tip the door; if it stayed upright it would
    // rest at 1.0.
    rb->AddForceAtPosition({0, 0, 3}, {0.5f, 2, 0}, engine::ForceMode::Impulse);
    Steps(100);
    EXPECT_FALSE(me->CantHit);
    EXPECT_EQ(rb->constraints(), engine::FreezeNone);
    EXPECT_LT(rb->transform()->position().y, 0.6f);  // toppled over
}

}  // namespace
