/*
 * Checks how rigid bodies move and how contacts and triggers are reported, by placing shapes,
 * running a fixed number of 0.02 s steps and comparing poses, velocities or a log of callbacks.
 * Many expected numbers follow from the elapsed time, 50 steps being one second. In the contact
 * tests Listen attaches recorders that append to one shared vector, so the order of entries across
 * objects can be compared as a whole. Clearing that vector between phases confines a check to what
 * the latest steps reported.
 */
#include "engine/physics/Layers.h"
#include "physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::ForceMode;
using engine::Physics;
using engine::Rigidbody;
using engine::Vector3;
using qel::test::ContactLog;
using qel::test::DynamicBox;
using qel::test::Place;
using qel::test::StaticBox;
using qel::test::Steps;

class BodiesTest : public qel::test::Fresh {};

TEST_F(BodiesTest, AnImpulseChangesVelocityByItOverMass) {
    // Mass 4 turns the impulse (8, 0, 2) into velocity (2, 0, 0.5), readable before any step. Five
    // steps last 0.1 s, so x moves 2 * 0.1 = 0.2, and a push through the centre may not turn the
    // body.
    auto* rb = DynamicBox({0, 10, 0}, {1, 1, 1}, 4);
    rb->setUseGravity(false);
    rb->AddForce({8, 0, 2}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
    EXPECT_NEAR(rb->velocity().z, 0.5f, 1e-5f);
    Steps(5);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
    EXPECT_NEAR(rb->transform()->position().x, 0.2f, 1e-4f);
    EXPECT_EQ(rb->angularVelocity(), Vector3(0));
}

TEST_F(BodiesTest, AnImpulseOffTheCentreSpins) {
    auto* rb = DynamicBox({0, 10, 0}, {1, 1, 1});
    rb->setUseGravity(false);
    Steps(1);
    // The point is 0.5 from the centre along x and the push goes along z, so the torque is about
    // y. The check ignores the sign of the spin.
    rb->AddForceAtPosition({0, 0, 1}, {0.5f, 10, 0}, ForceMode::Impulse);
    EXPECT_GT(std::abs(rb->angularVelocity().y), 0.1f);
}

TEST_F(BodiesTest, FrozenAxesStayPut) {
    auto* rb = DynamicBox({0, 10, 0}, {1, 1, 1});
    rb->setConstraints(engine::FreezePositionY | engine::FreezeRotation);
    // Gravity is still on, so y must withstand both it and the upward part of the push. In x the
    // speed is 3, about 0.6 after 0.2 s.
    rb->AddForceAtPosition({3, 3, 0}, {0.5f, 10.5f, 0}, ForceMode::Impulse);
    Steps(10);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 10);
    EXPECT_GT(rb->transform()->position().x, 0.5f);
    EXPECT_EQ(rb->angularVelocity(), Vector3(0));
}

TEST_F(BodiesTest, GravityIsReadableAndPullsBodies) {
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    auto* rb = DynamicBox({0, 10, 0}, {1, 1, 1});
    Steps(50);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
}

TEST_F(BodiesTest, AKinematicChildFollowsItsMovingParentAndReadsNoVelocity) {
    auto* parent = Place("parent", {0, 0, 0});
    auto* child = engine::GameObject::Create("child", parent->transform());
    child->transform()->setLocalPosition({0, 1, 0});
    child->AddComponent<engine::BoxCollider>();
    auto* rb = child->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    Steps(1);
    parent->transform()->setPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(child->transform()->position(), Vector3(5, 1, 0));
    EXPECT_EQ(rb->velocity(), Vector3(0));
    engine::RaycastHit hit;
    // The parent has no collider, so the ray can hit only the child's, and only if that moved
    // along with the parent.
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), child);
}

TEST_F(BodiesTest, WritingADynamicBodysTransformTeleportsIt) {
    auto* rb = DynamicBox({0, 10, 0}, {1, 1, 1});
    Steps(5);
    rb->transform()->setPosition({20, 3, 0});
    Steps(1);
    EXPECT_NEAR(rb->transform()->position().x, 20, 1e-4f);
    // Gravity goes on from the written position, so y ends just below 3.
    EXPECT_LT(rb->transform()->position().y, 3);
}

TEST_F(BodiesTest, ABodyUnderAParentWritesItsWorldPose) {
    auto* parent = Place("parent", {10, 0, 0});
    auto* child = engine::GameObject::Create("child", parent->transform());
    child->transform()->setLocalPosition({0, 5, 0});
    child->AddComponent<engine::BoxCollider>();
    child->AddComponent<Rigidbody>();
    Steps(20);
    // The parent adds 10 in x, so a world pose written into the local position would put the child
    // at 20.
    EXPECT_NEAR(child->transform()->position().x, 10, 1e-4f);
    EXPECT_LT(child->transform()->position().y, 4.9f);
}

TEST_F(BodiesTest, ABodyWithEveryColliderDisabledStillFallsThroughEverything) {
    StaticBox({0, 0, 0}, {10, 1, 10});
    auto* rb = DynamicBox({0, 2, 0}, {1, 1, 1});
    rb->GetComponent<engine::BoxCollider>()->setEnabled(false);
    Steps(50);
    // The floor's top is at 0.5, so a body that still collided would rest at y = 1.
    EXPECT_LT(rb->transform()->position().y, -1);
}

TEST_F(BodiesTest, ExplosionImpulseFallsLinearlyFromTheLoweredCentre) {
    struct Row {
        Vector3 at;
        float expectedSpeed;
    };
    // Force 10, radius 4, centre at the origin; unit mass bodies.
    const Row rows[] = {{{1, 0, 0}, 7.5f}, {{2, 0, 0}, 5.0f}, {{0, 0, -3}, 2.5f}, {{4.5f, 0, 0}, 0.0f}};
    for (const auto& row : rows) {
        // Speed is 10 * (1 - d / 4), with d measured to the body's centre: 7.5 at 1, 5 at 2, 2.5
        // at 3 and nothing at 4.5, beyond the radius. No step runs, so bodies of earlier rows
        // cannot disturb this one.
        auto* rb = DynamicBox(row.at, {0.2f, 0.2f, 0.2f});
        rb->setUseGravity(false);
        rb->AddExplosionForce(10, {0, 0, 0}, 4, 0, ForceMode::Impulse);
        EXPECT_NEAR(glm::length(rb->velocity()), row.expectedSpeed, 1e-4f);
        // A zero velocity has no direction to normalize.
        if (row.expectedSpeed > 0) {
            Vector3 dir = glm::normalize(rb->velocity());
            EXPECT_NEAR(glm::dot(dir, glm::normalize(row.at)), 1, 1e-5f);
        }
    }
    // With an upwards modifier the push starts below the centre, so a body beside it rises.
    auto* rb = DynamicBox({2, 0, 0}, {0.2f, 0.2f, 0.2f});
    rb->setUseGravity(false);
    // Only the direction uses the lowered centre (0, -2, 0): from there the offset (2, 2, 0) rises
    // at 45 degrees, so the x and y speeds match. The strength still uses the distance 2 from the
    // given centre, hence 5.
    rb->AddExplosionForce(10, {0, 0, 0}, 4, 2, ForceMode::Impulse);
    EXPECT_NEAR(glm::length(rb->velocity()), 5, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, rb->velocity().x, 1e-4f);
}

class ContactsTest : public qel::test::Fresh {
protected:
    std::vector<std::string> log;
    ContactLog* Listen(engine::GameObject* go, const std::string& tag) {
        auto* l = go->AddComponent<ContactLog>();
        l->log = &log;
        l->tag = tag;
        return l;
    }
    long Count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
};

TEST_F(ContactsTest, ADynamicBodyEntersStaticAndKinematicOnceWithTheNormalOutOfThem) {
    auto* ground = StaticBox({0, -0.5f, 0}, {20, 1, 20}, 0, "ground");
    // The kinematic box is sunk into the ground with its top at the same y = 0, so the two overlap
    // and a contact between them would show in the log.
    auto* kin = DynamicBox({5, -0.5f, 0}, {2, 1, 2}, 1, "kin");
    kin->setIsKinematic(true);
    auto* a = DynamicBox({0, 1, 0}, {1, 1, 1}, 1, "a");
    auto* b = DynamicBox({5, 1, 0}, {1, 1, 1}, 1, "b");
    auto* la = Listen(a->gameObject(), "a");
    Listen(b->gameObject(), "b");
    Listen(ground->gameObject(), "ground");
    Listen(kin->gameObject(), "kin");
    Steps(100);
    // The boxes rest for many of the 100 steps, and a resting pair must not enter again.
    EXPECT_EQ(Count("a:enter:ground"), 1);
    EXPECT_EQ(Count("ground:enter:a"), 1);
    EXPECT_EQ(Count("b:enter:kin"), 1);
    EXPECT_EQ(Count("kin:enter:b"), 1);
    EXPECT_EQ(Count("kin:enter:ground"), 0);  // kinematic on static: no contact
    EXPECT_NEAR(la->lastNormal.y, 1, 1e-3f);
}

TEST_F(ContactsTest, AVelocityWrittenInTheHandlerSticks) {
    StaticBox({0, -0.5f, 0}, {20, 1, 20}, 0, "ground");
    auto* rb = DynamicBox({0, 0.6f, 0}, {1, 1, 1}, 1, "a");
    struct Bouncer : engine::Component, engine::ICollisionReceiver {
        Rigidbody* rb = nullptr;
        // Leaving the ground at speed 5, the body peaks near 0.5 + 25 / 19.62 = 1.77. If solving
        // the contact wiped the velocity written here, it would stay near 0.5.
        void OnCollisionEnter(const engine::Collision&) override { rb->setVelocity({0, 5, 0}); }
    };
    rb->gameObject()->AddComponent<Bouncer>()->rb = rb;
    float top = 0;
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        top = std::max(top, rb->transform()->position().y);
    }
    EXPECT_GT(top, 1.5f);
}

TEST_F(ContactsTest, CallbacksComeInCreationOrder) {
    auto* ground = StaticBox({0, -0.5f, 0}, {20, 1, 20}, 0, "ground");
    // At 0.49 the boxes reach 0.01 into the ground, so contacts exist in the very first step.
    auto* first = DynamicBox({-3, 0.49f, 0}, {1, 1, 1}, 1, "first");
    auto* second = DynamicBox({3, 0.49f, 0}, {1, 1, 1}, 1, "second");
    // Two listeners on one object, and one on the body's object for a child collider.
    Listen(second->gameObject(), "s1");
    Listen(first->gameObject(), "f");
    Listen(second->gameObject(), "s2");
    Listen(ground->gameObject(), "g");
    Steps(1);
    // The order follows the creation of the objects, not of their listeners: g was attached last
    // yet comes first. Listeners on one object keep the order they were attached in, s1 before s2.
    const std::vector<std::string> expected{"g:enter:first", "f:enter:ground", "g:enter:second", "s1:enter:ground",
                                            "s2:enter:ground"};
    EXPECT_EQ(log, expected);
}

TEST_F(ContactsTest, TriggersEnterStayExitAndSayNothingWhenDisabled) {
    auto* zone = StaticBox({0, 0, 0}, {2, 2, 2}, 0, "zone");
    zone->setIsTrigger(true);
    auto* mover = DynamicBox({-5, 0, 0}, {0.5f, 0.5f, 0.5f}, 1, "mover");
    mover->setIsKinematic(true);
    Listen(zone->gameObject(), "z");
    Steps(1);
    EXPECT_TRUE(log.empty());
    mover->transform()->setPosition({0, 0, 0});
    Steps(3);
    EXPECT_EQ(Count("z:tenter:mover"), 1);
    EXPECT_GE(Count("z:tstay:mover"), 1);
    mover->transform()->setPosition({-5, 0, 0});
    Steps(2);
    EXPECT_EQ(Count("z:texit:mover"), 1);

    log.clear();
    mover->transform()->setPosition({0, 0, 0});
    Steps(2);
    // The pair is forgotten without an exit, which is why enabling the zone again yields a fresh
    // enter.
    zone->setEnabled(false);
    Steps(2);
    EXPECT_EQ(Count("z:texit:mover"), 0);
    log.clear();
    zone->setEnabled(true);  // something already inside enters again
    Steps(2);
    EXPECT_EQ(Count("z:tenter:mover"), 1);

    // Listeners joining and leaving while the pair stays are heard from the next step.
    auto* first = zone->gameObject()->GetComponent<ContactLog>();
    // first was fetched before this call, so it is the z listener. The new one hears tstay without
    // a tenter, as the pair has already entered.
    Listen(zone->gameObject(), "late");
    log.clear();
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"z:tstay:mover", "late:tstay:mover"}));
    engine::Destroy(first);
    log.clear();
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late:tstay:mover"}));
}

// A trigger on a child of a body reaches the listeners of both objects merged by creation
// order, however they interleave, and one added later joins in its place.
TEST_F(ContactsTest, AChildTriggerReachesItsAndItsBodysListenersInCreationOrder) {
    const char* layouts[] = {"uus", "ssu", "usu", "sus"};
    for (const char* layout : layouts) {
        engine::Engine::ResetAll();
        log.clear();
        auto* unit = DynamicBox({0, 0, 0}, {1, 1, 1}, 1, "unit");
        unit->setIsKinematic(true);
        auto* search = engine::GameObject::Create("search", unit->transform());
        auto* sphere = search->AddComponent<engine::SphereCollider>();
        sphere->setIsTrigger(true);
        sphere->setRadius(3);
        std::vector<std::string> order;
        for (int i = 0; layout[i]; ++i) {
            // Layout "usu" gives the tags u0, s1 and u2: the first and third on the unit, the
            // second on the search object.
            const std::string tag = std::string(1, layout[i]) + std::to_string(i);
            Listen(layout[i] == 'u' ? unit->gameObject() : search, tag);
            order.push_back(tag);
        }
        DynamicBox({2, 0, 0}, {1, 1, 1}, 1, "other")->setIsKinematic(true);
        Steps(1);
        std::vector<std::string> expected;
        for (auto& t : order) expected.push_back(t + ":tenter:other");
        // The unit's own box is inside the sphere too, yet no entry is expected for it.
        EXPECT_EQ(log, expected) << layout;

        log.clear();
        Listen(unit->gameObject(), "late");
        Steps(1);
        expected.clear();
        for (auto& t : order) expected.push_back(t + ":tstay:other");
        expected.push_back("late:tstay:other");
        EXPECT_EQ(log, expected) << layout;
    }
}

TEST_F(ContactsTest, IgnoredPairsAndLayersDoNotTouch) {
    auto* ground = StaticBox({0, -0.5f, 0}, {20, 1, 20}, engine::LayerMask::Wall, "ground");
    auto* a = DynamicBox({0, 1, 0}, {1, 1, 1}, 1, "a");
    auto* b = DynamicBox({3, 1, 0}, {1, 1, 1}, 1, "b");
    engine::Physics::IgnoreCollision(a->GetComponent<engine::Collider>(), ground);
    // Both rules keep a off the ground. b escapes the layer rule by moving to Water and comes to
    // rest near y = 0.5.
    engine::Physics::IgnoreLayerCollision(0, engine::LayerMask::Wall);
    b->gameObject()->setLayer(engine::LayerMask::Water);
    Steps(60);
    EXPECT_LT(a->transform()->position().y, -1);
    EXPECT_GT(b->transform()->position().y, 0.4f);
}

}  // namespace
