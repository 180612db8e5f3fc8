/*
 * Exercises explosions and the bodies they hit: how strong a hit is, who is reached, what haptics
 * and camera shake follow, and when a flight ends. Explode() answers pairs of body and factor and
 * raises IsExplodeNow on a body it hits; the rest tests then run frames until that flag drops. The
 * ragdoll tests add an animator, a navigation agent and the static list of exploded ragdolls,
 * which have to be put right again when the flight ends.
 */
#include "battle/camera/CameraShakeAdditive.h"
#include "battle/explosions/MayExplodeRagdoll.h"
#include "battle/BattleTestSupport.h"
#include "combat/animation/AnimatorHolder.h"
#include "core/sound/SoundManager.h"
#include "engine/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using qel::ExplosionType;
using qel::MayExplode;
using qel::test::MakeBody;
using qel::test::MakeExplosion;

class ExplosionTest : public qel::test::Fresh {};

// The distance is measured from the explosion to the capsule's surface, not to the body's centre.
struct FactorRow {
    float surfaceDistance;
    float factor;
};

class PowerFactorTest : public qel::test::Fresh, public ::testing::WithParamInterface<FactorRow> {};

TEST_P(PowerFactorTest, FollowsTheCapsuleSurfaceDistance) {
    // Radius 5, full zone 0.3; a capsule 2 tall, 1 wide beside the explosion.
    auto* e = MakeExplosion({0, 1, 0}, 5, 100);
    // The capsule is 1 wide, so its centre goes half a unit further out than the wanted surface
    // distance: 2.5 puts the body at x = 3.
    auto* body = MakeBody("b", {GetParam().surfaceDistance + 0.5f, 0, 0});
    EXPECT_FLOAT_EQ(body->GetPowerPercent(*e), GetParam().factor);
}

// The full zone reaches 0.3 * 5 = 1.5, so distances 0 and 1 both give 1.0. At 2.5 the factor is on
// its way down, and from 3.5 to 4.9 it stays at the least value, 0.4.
INSTANTIATE_TEST_SUITE_P(Radius5, PowerFactorTest,
                         ::testing::Values(FactorRow{0, 1.0f}, FactorRow{1, 1.0f}, FactorRow{2.5f, 0.7f},
                                           FactorRow{3.5f, 0.4f}, FactorRow{4.9f, 0.4f}));

TEST_F(ExplosionTest, ACollinderInRangeWithTheSurfaceBeyondGetsTheLeastFactor) {
    auto* e = MakeExplosion({0, 1, 0}, 5, 100);
    auto* body = MakeBody("far", {7, 0, 0});
    // A long box reaching back into the sphere.
    body->GetComponent<engine::BoxCollider>()->setSize({12, 1, 1});
    // With length 12 and its centre shifted by -3, the box covers x from -2 to 10. It therefore
    // overlaps the sphere although the body itself stands at 7, outside the radius of 5.
    body->GetComponent<engine::BoxCollider>()->setCenter({-3, 0.5f, 0});
    auto& result = e->Explode();
    ASSERT_EQ(result.size(), 1u);
    EXPECT_FLOAT_EQ(result[0].second, 0.4f);
}

TEST_F(ExplosionTest, PushesVisibleBodiesAndSkipsHiddenOnes) {
    auto* e = MakeExplosion({0, 0.5f, 0}, 6, 10);
    auto* seen = MakeBody("seen", {2, 0, 0});
    auto* hidden = MakeBody("hidden", {-3, 0, 0});
    // The wall at x = -1.5 stands between the explosion and the hidden body at -3, while the side
    // towards the seen body is open. Both bodies are within the radius of 6, so the line of sight
    // alone decides.
    auto* wall = engine::GameObject::Create("wall");
    wall->setLayer(engine::LayerMask::Wall);
    wall->transform()->setPosition({-1.5f, 1, 0});
    wall->AddComponent<engine::BoxCollider>()->setSize({0.3f, 4, 4});
    auto& result = e->Explode();
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].first.get(), seen);
    EXPECT_TRUE(seen->IsExplodeNow);
    EXPECT_FALSE(seen->RB()->isKinematic());
    EXPECT_GT(seen->RB()->velocity().x, 0.1f);
    EXPECT_FALSE(hidden->IsExplodeNow);
    EXPECT_TRUE(hidden->RB()->isKinematic());
}

TEST_F(ExplosionTest, AShakeListsWithoutMoving) {
    // A Shake explosion lists and flags the body but leaves it kinematic. RestCheckTest builds on
    // this to start a flight without a push.
    auto* e = MakeExplosion({0, 0.5f, 0}, 6, 10, ExplosionType::Shake);
    auto* body = MakeBody("b", {2, 0, 0});
    auto& result = e->Explode();
    ASSERT_EQ(result.size(), 1u);
    EXPECT_TRUE(body->IsExplodeNow);
    EXPECT_TRUE(body->RB()->isKinematic());
    EXPECT_EQ(body->RB()->velocity(), Vector3(0));
}

TEST_F(ExplosionTest, ABodyWithTwoCollidersIsHitOnce) {
    auto* e = MakeExplosion({0, 0.5f, 0}, 6, 10);
    auto* body = MakeBody("b", {2, 0, 0});
    // The sphere is in range as well as the body's first collider, so the same body can be found
    // twice in one explosion.
    auto* second = body->gameObject()->AddComponent<engine::SphereCollider>();
    second->setCenter({0, 1.5f, 0});
    second->setRadius(0.3f);
    auto& result = e->Explode();
    ASSERT_EQ(result.size(), 1u);
    // One push: the speed a single impulse gives.
    auto* twin = MakeBody("twin", {2, 0, 20});
    // The same layout 20 units along z, well outside the other explosion's radius of 6, so the
    // twin receives exactly one undisturbed push to compare with.
    auto* e2 = MakeExplosion({0, 0.5f, 20}, 6, 10);
    e2->Explode();
    EXPECT_NEAR(glm::length(body->RB()->velocity()), glm::length(twin->RB()->velocity()), 0.05f);
}

TEST_F(ExplosionTest, HapticsFollowTheForceAndTheVibrationSetting) {
    struct Row {
        float force;
        bool vibration;
        int pattern;  // -1: none
    };
    // Forces 1500 and 1501 sit on either side of the step between patterns 5 and 6. The last row
    // is strong enough for a pattern, so its silence comes from the setting.
    const Row rows[] = {{1500, true, 5}, {1501, true, 6}, {3000, false, -1}};
    for (const auto& row : rows) {
        // Starting afresh for each row keeps the recorded haptic calls of one row out of the count
        // of the next.
        engine::Engine::ResetAll();
        qel::SoundManager::setVibrationEnabled(row.vibration);
        MakeExplosion({0, 0, 0}, 2, row.force)->Explode();
        const auto& calls = engine::Haptics::Calls();
        if (row.pattern < 0) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].what, "pattern");
            EXPECT_EQ(calls[0].value, row.pattern);
        }
    }
}

TEST_F(ExplosionTest, CameraShakeIsClampedToHalfAndWhole) {
    struct Row {
        float force, radius, shake;
    };
    // The weak force ends on the floor of 0.5 and the strong one on the ceiling of 1.0; the middle
    // row falls between the two limits.
    const Row rows[] = {{100, 5, 0.5f}, {1500, 5, 0.75f}, {3000, 5, 1.0f}};
    auto* shaker = engine::GameObject::Create("Camera")->AddComponent<qel::CameraShakeAdditive>();
    for (const auto& row : rows) {
        // Trauma from the previous row would mix into the reading, so it is cleared first.
        shaker->trauma = 0;
        MakeExplosion({0, 0, 0}, row.radius, row.force)->Explode();
        EXPECT_FLOAT_EQ(shaker->trauma, row.shake);
    }
}

// Frames until the flight ends, at 60 frames a second.
int FramesUntilRest(MayExplode* body, int limit = 60 * 12) {
    // The count includes the frame in which the flag drops. The default limit of 12 seconds lies
    // beyond the 10 second cap on a flight, so a flight that obeys the cap is seen to end.
    for (int i = 1; i <= limit; ++i) {
        engine::Engine::Frame();
        if (!body->IsExplodeNow) return i;
    }
    // No caller expects a value near -1, so a flight that never ends fails its test.
    return -1;
}

class RestCheckTest : public qel::test::Fresh {
protected:
    // Starts a flight at a chosen speed. The body is made dynamic and given its velocity first;
    // the Shake explosion then starts the timers without adding an impulse of its own.
    MayExplode* Flying(const Vector3& at, const Vector3& velocity) {
        auto* body = MakeBody("b", at);
        auto* shake = MakeExplosion(at + Vector3(0, 0.5f, 0), 3, 10, ExplosionType::Shake);
        body->RB()->setIsKinematic(false);
        body->RB()->setVelocity(velocity);
        body->Explode(*shake);
        return body;
    }
};

TEST_F(RestCheckTest, FirstChecksAfterTwoAndAHalfSecondsThenEveryHalf) {
    auto* still = Flying({0, 1, 0}, {0, 0, 0});
    EXPECT_NEAR(FramesUntilRest(still), 150, 1);
    // Slow only after 3.2 s: caught by the check at 3.5 s.
    auto* late = Flying({0, 1, 10}, {0, 0, 2});
    // 192 frames are 3.2 s, so the checks at 2.5 s and 3.0 s have already seen a speed of 2 along
    // z. The next one falls at 3.5 s, frame 210.
    for (int i = 0; i < 192; ++i) engine::Engine::Frame();
    late->RB()->setVelocity({0, 0, 0});
    EXPECT_NEAR(192 + FramesUntilRest(late), 210, 1);
}

TEST_F(RestCheckTest, OneSlowAxisIsStillAFlight) {
    // Two axes are at zero from the start, yet the body flies on until 10 s * 60 = 600 frames:
    // rest needs slowness on all three axes.
    auto* sliding = Flying({0, 1, 0}, {3, 0, 0});
    EXPECT_NEAR(FramesUntilRest(sliding), 600, 2);  // the 10 s cap
}

TEST_F(RestCheckTest, FallingOutOfTheWorldEndsAtTheNextCheck) {
    // A speed of 5 is not slow, so it is the height below the world that ends this flight at the
    // first check, 2.5 s * 60 = 150 frames.
    auto* lost = Flying({0, -2, 0}, {0, -5, 0});
    EXPECT_NEAR(FramesUntilRest(lost), 150, 1);
}

TEST_F(RestCheckTest, ResTingHighStaysInFlightUntilTheCap) {
    // The speed is zero as in the still body above, but at a height of 4 that is not accepted as
    // rest.
    auto* roof = Flying({0, 4, 0}, {0, 0, 0});
    EXPECT_NEAR(FramesUntilRest(roof), 600, 2);
}

TEST_F(RestCheckTest, AFrozenBodyEndsAtTheNextFrame) {
    auto* body = MakeBody("b", {0, 1, 0});
    body->freeze = true;
    // An ordinary explosion, not a Shake, so that staying kinematic really shows the freeze at
    // work.
    auto* e = MakeExplosion({0, 1.5f, 0}, 3, 10);
    body->Explode(*e);
    EXPECT_TRUE(body->RB()->isKinematic());  // never pushed
    EXPECT_EQ(FramesUntilRest(body), 1);
}

TEST_F(RestCheckTest, ABodyWithoutARigidBodyStillComesToRest) {
    auto* body = MakeBody("b", {0, 1, 0});
    // Without a rigid body there is no speed to read; the flight still ends at the first check
    // instead of running to the cap.
    body->rb = nullptr;
    auto* e = MakeExplosion({0, 1.5f, 0}, 3, 10);
    body->Explode(*e);
    EXPECT_NEAR(FramesUntilRest(body), 150, 1);
}

TEST_F(RestCheckTest, ASecondHitRestartsTheTimersButKeepsTheFirstPose) {
    auto* body = Flying({0, 1, 0}, {0, 0, 0});
    int ends = 0;
    body->OnEndExplodeAction.Add(engine::HandlerKey(this), [&] { ++ends; });
    for (int i = 0; i < 120; ++i) engine::Engine::Frame();
    // Moved between the hits so that a start pose taken again on the second hit would show up as
    // (5, 1, 0).
    body->transform()->setPosition({5, 1, 0});
    auto* again = MakeExplosion({5, 1.5f, 0}, 3, 10, ExplosionType::Shake);
    body->Explode(*again);
    EXPECT_EQ(body->StartPosition, Vector3(0, 1, 0));
    // The second hit comes at frame 120 and the first check after it 150 frames later, which makes
    // 270. Had the timers not restarted, the flight would have ended at 150.
    EXPECT_NEAR(120 + FramesUntilRest(body), 270, 1);
    EXPECT_EQ(ends, 1);
}

class RagdollTest : public qel::test::Fresh {};

TEST_F(RagdollTest, LandsRestoredWithItsAnimatorOnAndLeavesTheList) {
    auto* go = engine::GameObject::Create("p");
    go->transform()->setPosition({2, 0, 0});
    go->AddComponent<engine::BoxCollider>()->setCenter({0, 0.5f, 0});
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->setIsKinematic(true);
    qel::test::AddPersonageAnimator(go);
    auto* holder = go->AddComponent<qel::AnimatorHolder>();
    auto* ragdoll = go->AddComponent<qel::MayExplodeRagdoll>();
    ragdoll->rb = rb;
    ragdoll->animatorHolder = holder;
    ragdoll->agent = go->AddComponent<engine::NavMeshAgent>();
    auto* e = MakeExplosion({0, 0.5f, 0}, 5, 60);
    e->raycastLayerMask = engine::LayerMask::AllLayers;
    ASSERT_EQ(e->Explode().size(), 1u);
    ASSERT_EQ(qel::MayExplodeRagdoll::ExplodedNow().size(), 1u);
    EXPECT_FALSE(holder->Animator()->enabled());
    EXPECT_FALSE(ragdoll->agent->enabled());
    int flyAway = 0;
    bool was = false;
    // Runs for at most 11 seconds, just past the flight cap, and counts the moments the fly-away
    // flag goes up, so a phase lasting many frames still counts once.
    for (int i = 0; i < 60 * 11 && ragdoll->IsExplodeNow; ++i) {
        engine::Engine::Frame();
        if (ragdoll->isFlyAwayNow && !was) ++flyAway;
        was = ragdoll->isFlyAwayNow;
    }
    EXPECT_FALSE(ragdoll->IsExplodeNow);
    EXPECT_EQ(flyAway, 1);
    EXPECT_TRUE(qel::MayExplodeRagdoll::ExplodedNow().empty());
    // The personage is back where it stood before the explosion, not where the physics carried it.
    EXPECT_EQ(go->transform()->position(), Vector3(2, 0, 0));
    EXPECT_TRUE(holder->Animator()->enabled());
    EXPECT_TRUE(holder->Animator()->GetBool("Idle"));
    EXPECT_TRUE(ragdoll->agent->enabled());
}

TEST_F(RagdollTest, ADisabledRagdollLeavesTheListMidFlight) {
    auto* go = engine::GameObject::Create("p");
    go->AddComponent<engine::BoxCollider>();
    auto* ragdoll = go->AddComponent<qel::MayExplodeRagdoll>();
    auto* e = MakeExplosion({0, 0, 1}, 5, 1, ExplosionType::Shake);
    e->raycastLayerMask = engine::LayerMask::AllLayers;
    e->Explode();
    ASSERT_TRUE(qel::MayExplodeRagdoll::AnyExplodedNow());
    // Deactivating the object has to take the ragdoll off the static list at once, with no frame
    // in between. Otherwise AnyExplodedNow would go on reporting a flight for an object that is
    // switched off.
    go->SetActive(false);
    EXPECT_FALSE(qel::MayExplodeRagdoll::AnyExplodedNow());
    (void)ragdoll;
}

}  // namespace
