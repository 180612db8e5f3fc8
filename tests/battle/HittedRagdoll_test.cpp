/*
 * Checks how a personage answers a collision: a fast flung body turns it into a ragdoll for two
 * seconds, and a main shell makes its head or upper body recoil depending on height. The fixture
 * builds a personage with bones, aim poses and both ragdoll components, and the tests pass
 * hand-made collisions straight to OnCollisionEnter, so the moment and the speed of a hit are
 * exact. The last test stands apart and measures custom gravity on a falling body.
 */
#include "battle/BattleTestSupport.h"
#include "battle/explosions/MayExplodeRagdoll.h"
#include "battle/ragdoll/CustomGravity.h"
#include "battle/ragdoll/HittedRagdoll.h"
#include "battle/shells/Shell.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/animation/HeadAimAnimation.h"
#include "combat/animation/SpineAimAnimation.h"
#include "engine/physics/Collider.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class HittedRagdollTest : public qel::test::Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        me = engine::GameObject::Create("personage");
        me->AddComponent<engine::BoxCollider>()->setCenter({0, 1, 0});
        auto* rb = me->AddComponent<engine::Rigidbody>();
        rb->setIsKinematic(true);
        rb->setMass(40);
        qel::test::AddPersonageAnimator(me);
        me->AddComponent<qel::AnimatorHolder>();
        auto* spineBone = engine::GameObject::Create("Spine", me->transform());
        spineBone->transform()->setLocalPosition({0, 1.2f, 0});
        auto* headBone = engine::GameObject::Create("Head", spineBone->transform());
        headBone->transform()->setLocalPosition({0, 0.5f, 0});
        me->AddComponent<qel::HeadAimAnimation>()->head = headBone->transform();
        me->AddComponent<qel::SpineAimAnimation>()->spine = spineBone->transform();
        ragdoll = me->AddComponent<qel::MayExplodeRagdoll>();
        ragdoll->rb = rb;
        ragdoll->animatorHolder = me->GetComponent<qel::AnimatorHolder>();
        hit = me->AddComponent<qel::HittedRagdoll>();
        ragdoll->hittedRagdoll = hit;
        auto* ground = engine::GameObject::Create("ground");
        // The box is 1 thick, so a centre at -0.5 puts its upper face at y = 0, where the
        // personage stands.
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->setSize({40, 1, 40});
        hit->OnEnableRagDoll.Add(engine::HandlerKey(this), [this] { ++enabled; });
        hit->OnDisableRagDoll.Add(engine::HandlerKey(this), [this] { ++disabled; });
        engine::Engine::Frame();  // the aim poses make their nodes at start
    }
    // -1 no recoil under way, 0 forward, 1 back: read from the pose node's swing.
    static int Recoil(const qel::AimPoseAnimation* a) {
        // Angles run from 0 to 360, so a swing the other way reads as just under 360: 350 means 10
        // degrees back and answers 1, while 10 answers 0. Half a degree either side of zero counts
        // as no recoil.
        float x = a->container()->localEulerAngles().x;
        if (x < 0.5f || x > 359.5f) return -1;
        return x > 180 ? 1 : 0;
    }
    // Fills in just the other object, its collider and its transform. Contact points and relative
    // speed stay at their defaults, so the hit has to be judged from the other object's
    // components.
    engine::Collision From(engine::GameObject* other) {
        engine::Collision c;
        c.gameObject = other;
        c.collider = other->GetComponent<engine::Collider>();
        c.transform = other->transform();
        return c;
    }
    qel::MayExplode* Flung(float speed) {
        auto* body = qel::test::MakeBody("flung", {-2, 5, 0}, 0.5f);
        body->RB()->setIsKinematic(false);
        // This is the speed the body component remembers from its flight, separate from the rigid
        // body's current velocity. The body sits on the personage's negative x side, so a knock
        // sends the personage towards positive x.
        body->Velocity = {speed, 0, 0};
        return body;
    }
    // The height alone picks the recoil here, since the personage stands at y = 0 in the tests
    // that use it.
    engine::GameObject* ShellAt(float y, bool main = true) {
        auto* go = engine::GameObject::Create("shell");
        go->transform()->setPosition({0, y, -1});
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<qel::Shell>()->IsMainShell = main;
        return go;
    }
    engine::GameObject* me = nullptr;
    qel::MayExplodeRagdoll* ragdoll = nullptr;
    qel::HittedRagdoll* hit = nullptr;
    int enabled = 0, disabled = 0;
};

TEST_F(HittedRagdollTest, AFlungBodyKnocksOverFromThreeAndKeepsItsSpeed) {
    // 2.9 stays just under the limit and 3.0 is exactly on it, which shows that the limit itself
    // already knocks over.
    auto* slow = Flung(2.9f);
    hit->OnCollisionEnter(From(slow->gameObject()));
    EXPECT_FALSE(hit->IsEnabled());
    auto* fast = Flung(3.0f);
    // The rigid body is down to 0.5 while the remembered speed is 3. The knock has to go by the
    // remembered one and write it back, so the body flies on as if it had not been slowed.
    fast->RB()->setVelocity({0.5f, 0, 0});  // slowed by the contact
    hit->OnCollisionEnter(From(fast->gameObject()));
    EXPECT_TRUE(hit->IsEnabled());
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(fast->RB()->velocity(), Vector3(3, 0, 0));
    EXPECT_FALSE(ragdoll->RB()->isKinematic());
    EXPECT_GT(ragdoll->RB()->velocity().x, 0.1f);  // pushed away from the body
}

TEST_F(HittedRagdollTest, ABodyThatCannotHitOnlyBounces) {
    // A speed of 8 is far above the limit of 3, so CantHit is what prevents the knock-over.
    auto* body = Flung(8);
    body->CantHit = true;
    hit->OnCollisionEnter(From(body->gameObject()));
    EXPECT_FALSE(hit->IsEnabled());
}

TEST_F(HittedRagdollTest, AfterTwoSecondsTheRagdollStandsUpAgain) {
    me->transform()->setPosition({1, 0, 0});
    hit->OnCollisionEnter(From(Flung(5)->gameObject()));
    engine::Engine::RunSeconds(1.0);
    EXPECT_TRUE(hit->IsEnabled());
    EXPECT_NE(me->transform()->position(), Vector3(1, 0, 0));
    // Together with the first second this makes 2.1 s, just past the two seconds a knock-over
    // lasts.
    engine::Engine::RunSeconds(1.1);
    EXPECT_FALSE(hit->IsEnabled());
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(me->transform()->position(), Vector3(1, 0, 0));
    EXPECT_TRUE(ragdoll->RB()->isKinematic());
    EXPECT_TRUE(me->GetComponent<qel::AnimatorHolder>()->Animator()->GetBool("Idle"));
}

TEST_F(HittedRagdollTest, AnExplosionDuringTheRagdollEndsItInstead) {
    me->transform()->setPosition({1, 0, 0});
    hit->OnCollisionEnter(From(Flung(5)->gameObject()));
    engine::Engine::RunSeconds(0.5);
    auto* e = qel::test::MakeExplosion(me->transform()->position() + Vector3(-1, 0.5f, 0), 4, 100,
                                       qel::ExplosionType::Shake);
    e->raycastLayerMask = engine::LayerMask::AllLayers;
    // The mask limits the explosion to the layer the personage is put on below, so the flung body
    // nearby is not listed and the result holds one entry.
    e->layerMask = engine::LayerMask::GetMask({"MainCharacterLayer"});
    me->setLayer(engine::LayerMask::MainCharacterLayer);
    ASSERT_EQ(e->Explode().size(), 1u);
    engine::Engine::RunSeconds(1.7);  // the hit's 2 s are over, the flight is not
    // The explosion has taken the ragdoll over, so the hit is no longer enabled, yet its stand-up
    // event has not fired. Standing up now would put the personage back in the middle of its
    // flight.
    EXPECT_EQ(disabled, 0);
    EXPECT_FALSE(hit->IsEnabled());
    EXPECT_TRUE(ragdoll->IsExplodeNow);
    // That makes 9.7 s since the explosion, so the flight has ended before the 10 s cap.
    engine::Engine::RunSeconds(8.0);
    EXPECT_FALSE(ragdoll->IsExplodeNow);
    EXPECT_EQ(me->transform()->position(), Vector3(1, 0, 0));  // where it stood before the hit
}

struct ShellRow {
    float height;
    bool main;
    int head;   // recoils of the head: -1 none, 0 forward, 1 back
    int spine;  // the same for the upper body
};

class ShellRecoilTest : public HittedRagdollTest, public ::testing::WithParamInterface<ShellRow> {};

TEST_P(ShellRecoilTest, HeightPicksTheRecoil) {
    const auto& row = GetParam();
    hit->OnCollisionEnter(From(ShellAt(row.height, row.main)));
    // A few frames let the swing grow past the half degree that Recoil needs to see it.
    engine::Engine::RunFrames(3);
    EXPECT_EQ(Recoil(me->GetComponent<qel::HeadAimAnimation>()), row.head);
    EXPECT_EQ(Recoil(me->GetComponent<qel::SpineAimAnimation>()), row.spine);
}

// The rows pair up around the limits: nothing below 1.0, the upper body forward up to 2.3, the
// upper body back up to 2.9, and the head back from there. The last row lies in the second band,
// but a shell that is not the main one causes no recoil.
INSTANTIATE_TEST_SUITE_P(Heights, ShellRecoilTest,
                         ::testing::Values(ShellRow{0.9f, true, -1, -1}, ShellRow{1.0f, true, -1, 0},
                                           ShellRow{2.29f, true, -1, 0}, ShellRow{2.3f, true, -1, 1},
                                           ShellRow{2.89f, true, -1, 1}, ShellRow{2.9f, true, 1, -1},
                                           ShellRow{2.5f, false, -1, -1}));

TEST_F(HittedRagdollTest, OneRecoilEveryHalfSecond) {
    auto* shell = ShellAt(1.5f);
    auto* spine = me->GetComponent<qel::SpineAimAnimation>();
    hit->OnCollisionEnter(From(shell));
    EXPECT_TRUE(hit->IsHittedByShell());
    engine::Engine::RunSeconds(0.3);  // the first recoil is over
    ASSERT_EQ(Recoil(spine), -1);
    hit->OnCollisionEnter(From(shell));
    engine::Engine::RunFrames(3);
    EXPECT_EQ(Recoil(spine), -1);  // still within the half second
    // The three frames and 0.3 s before make this about 0.6 s after the first hit but only 0.3 s
    // after the second. The lock is open again, so the ignored hit did not restart it.
    engine::Engine::RunSeconds(0.25);
    EXPECT_FALSE(hit->IsHittedByShell());
    hit->OnCollisionEnter(From(shell));
    engine::Engine::RunFrames(3);
    EXPECT_EQ(Recoil(spine), 0);
}

class CustomGravityTest : public qel::test::Fresh {};

TEST_F(CustomGravityTest, ScaledGravityIgnoresMass) {
    for (float mass : {1.0f, 5.0f}) {
        engine::Engine::ResetAll();
        auto* go = engine::GameObject::Create("falling");
        go->transform()->setPosition({0, 100, 0});
        go->AddComponent<engine::BoxCollider>();
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->setMass(mass);
        go->AddComponent<qel::CustomGravity>()->gravityScale = 2;
        // A frame as long as the fixed step gives one physics step per frame, so 50 frames make
        // one second and a speed of 2 * 9.81 = 19.62 downwards.
        engine::Time::SetFrameDuration(0.02);
        engine::Engine::RunFrames(50);  // one second of fixed steps
        // The body's built-in gravity has to be off, or it would add to the scaled one and give
        // three times 9.81 instead of two.
        EXPECT_FALSE(rb->useGravity());
        EXPECT_NEAR(rb->velocity().y, -19.62f, 0.05f) << mass;
    }
}

}  // namespace
