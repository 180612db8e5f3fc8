/*
 * Checks the spine and head aim animations, which put a node of their own above a bone and rotate
 * that node, so that the aim adds to whatever the bone's animation does. The tests run a frame
 * before they ask for the node. An update then sets the pose at once and restarts a hold of 0.2 s;
 * when no further update comes, the node eases back to no rotation over 0.3 s. A punch plays on
 * top of the pose without touching that hold.
 */
#include "combat/animation/HeadAimAnimation.h"
#include "combat/animation/SpineAimAnimation.h"
#include "engine/World.h"
#include "support/Fresh.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The angle, in degrees, of the one rotation that leads from a to b. Normalising keeps rounding
// errors of the product out of the result.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

// A personage turned a quarter about y, with a spine and a head bone posed by its animation.
class AimPoseTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        personage = engine::GameObject::Create("Personage");
        // The quarter turn separates facing as the personage from facing along the world axes;
        // unturned, the two would look the same.
        personage->transform()->setEulerAngles(Vector3(0, 90, 0));
        auto* hips = engine::GameObject::Create("Hips", personage->transform())->transform();
        spine = engine::GameObject::Create("Spine", hips)->transform();
        // The offset and the tilt give the bone a position and rotation of its own, which
        // inserting the node could visibly disturb.
        spine->setLocalPosition(Vector3(0, 1, 0));
        spine->setLocalEulerAngles(Vector3(5, 0, 0));
        head = engine::GameObject::Create("Head", spine)->transform();
        spineAim = personage->AddComponent<SpineAimAnimation>();
        spineAim->spine = spine;
        headAim = personage->AddComponent<HeadAimAnimation>();
        headAim->head = head;
    }
    // Assumes 60 frames a second. Adding 0.5 rounds to the nearest frame, so a product that falls
    // just short of a whole number does not lose one: 0.2 s gives 12.
    static int FramesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

    engine::GameObject* personage = nullptr;
    engine::Transform* spine = nullptr;
    engine::Transform* head = nullptr;
    SpineAimAnimation* spineAim = nullptr;
    HeadAimAnimation* headAim = nullptr;
};

TEST_F(AimPoseTest, NodeIsInsertedAboveTheBoneFacingAsThePersonageAndTheBoneStaysWhereItWas) {
    // Taken before the first frame, while the bone still hangs directly below the hips.
    Vector3 where = spine->position();
    Quaternion turned = spine->rotation();
    engine::Transform* hips = spine->parent();
    engine::Engine::RunFrames(1);
    auto* node = spineAim->container();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->gameObject()->name(), "SpineAimAnimation");
    EXPECT_EQ(spine->parent(), node);
    EXPECT_EQ(node->parent(), hips);
    EXPECT_NEAR(glm::distance(node->forward(), personage->transform()->forward()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(spine->position(), where), 0.0f, 1e-5f);
    EXPECT_NEAR(AngleBetween(spine->rotation(), turned), 0.0f, 1e-3f);
    EXPECT_EQ(headAim->container()->gameObject()->name(), "HeadAimAnimation");
    spineAim->EnableSpineAnimation();  // at most once
    EXPECT_EQ(spine->parent(), node);
}

// One pose: the update to send and the node's expected local Euler angles. Rows for the head leave
// the direction empty, as its update takes only a force.
struct PoseRow {
    const char* what;
    bool head;
    Vector3 direction;
    float force;
    Vector3 degrees;
};

class AimPoses : public AimPoseTest, public ::testing::WithParamInterface<PoseRow> {};

TEST_P(AimPoses, AimUpdateShowsItsTiltAndTurn) {
    const auto& row = GetParam();
    engine::Engine::RunFrames(1);
    if (row.head)
        headAim->UpdateAimingForce(row.force);
    else
        spineAim->UpdateAimingDirection(row.direction, row.force);
    auto* node = row.head ? headAim->container() : spineAim->container();
    // No frame runs after the update, so the pose has to be there as soon as the call returns.
    EXPECT_NEAR(AngleBetween(node->localRotation(), engine::QuaternionFromEuler(row.degrees)), 0.0f, 1e-2f);
}

// The spine rows fit a tilt of force minus 10, kept between 0 and 10: 12 gives 2, 14 gives 4, 25
// stops at 10. The head tilts by 20 at force 10 and stops at 50. The turn for (1, 0, 1) is 100
// times the normalised x, 70.71, not the 45 degrees of its heading. A zero direction has to give
// no turn, although it cannot be normalised.
INSTANTIATE_TEST_SUITE_P(
    Rows, AimPoses,
    ::testing::Values(PoseRow{"spine at rest", false, {0, 0, 1}, 0, {0, 0, 0}},
                      PoseRow{"spine at its limit", false, {0, 0, 1}, 25, {-10, 0, -10}},
                      PoseRow{"spine between", false, {0, 0, 1}, 14, {-4, 0, -4}},
                      PoseRow{"spine turned", false, {1, 0, 1}, 0, {0, 70.710678f, 0}},
                      PoseRow{"spine with no direction", false, {0, 0, 0}, 12, {-2, 0, -2}},
                      PoseRow{"head at rest", true, {}, 0, {0, 0, 0}},
                      PoseRow{"head between", true, {}, 10, {-20, 0, -20}},
                      PoseRow{"head at its limit", true, {}, 30, {-50, 0, -50}}));

TEST_F(AimPoseTest, PoseHoldsWhileUpdatesComeThenEasesBackAfterAFifthOfASecondOverThreeTenths) {
    engine::Engine::RunFrames(1);
    auto* node = spineAim->container();
    const Quaternion pose = engine::QuaternionFromEuler(Vector3(-10, 0, -10));
    for (int i = 0; i < 30; ++i) {
        spineAim->UpdateAimingDirection(Vector3(0, 0, 1), 30);
        engine::Engine::RunFrames(1);
    }
    EXPECT_NEAR(AngleBetween(node->localRotation(), pose), 0.0f, 1e-3f);
    // The last update in the loop was already followed by one frame, so 11 more make the full 12
    // of the hold. The pose still stands then, and the next frame starts the ease.
    engine::Engine::RunFrames(FramesFor(0.2) - 1);
    EXPECT_TRUE(spineAim->needReset());
    EXPECT_NEAR(AngleBetween(node->localRotation(), pose), 0.0f, 1e-3f);
    engine::Engine::RunFrames(1);
    EXPECT_FALSE(spineAim->needReset());
    EXPECT_TRUE(spineAim->easingBack());
    engine::Engine::RunFrames(FramesFor(0.3) + 1);
    EXPECT_FALSE(spineAim->easingBack());
    EXPECT_NEAR(AngleBetween(node->localRotation(), Quaternion(1, 0, 0, 0)), 0.0f, 1e-3f);

    // An update while easing back stops the ease and shows the pose again.
    spineAim->UpdateAimingDirection(Vector3(0, 0, 1), 30);
    // Enough frames to use up the hold and be a little way into the ease when the next update
    // arrives.
    engine::Engine::RunFrames(FramesFor(0.2) + 3);
    spineAim->UpdateAimingDirection(Vector3(0, 0, 1), 30);
    EXPECT_FALSE(spineAim->easingBack());
    // An ease that was still running would pull the node off the pose within these frames.
    engine::Engine::RunFrames(2);
    EXPECT_NEAR(AngleBetween(node->localRotation(), pose), 0.0f, 1e-3f);
}

TEST_F(AimPoseTest, PunchPlaysOnTopOfAHeldPoseAndLeavesItsTimerAlone) {
    engine::Engine::RunFrames(1);
    auto* node = headAim->container();
    headAim->UpdateAimingForce(10);
    const Quaternion pose = engine::QuaternionFromEuler(Vector3(-20, 0, -20));
    headAim->PunchAnimation(true);
    EXPECT_FLOAT_EQ(headAim->lastModificationTime(), AimPoseAnimation::HOLD_SECONDS);
    engine::Engine::RunFrames(FramesFor(0.1));  // the head's punch peaks after 0.1 s
    // The punch is multiplied on the right, so it tilts about the axes of the held pose and not
    // those of the bone's parent.
    EXPECT_NEAR(AngleBetween(node->localRotation(), pose * engine::QuaternionFromEuler(Vector3(-35, 0, 0))), 0.0f, 0.5f);
    // The hold has run down by the 0.1 s that passed; a punch that restarted it would leave it
    // full.
    EXPECT_NEAR(headAim->lastModificationTime(), AimPoseAnimation::HOLD_SECONDS - 0.1f, 1e-4f);
    EXPECT_TRUE(headAim->needReset());
    // This brings the total to 0.2 s, the last moment at which the pose is still held, so the node
    // must return to the pose and not to rest.
    engine::Engine::RunFrames(FramesFor(0.1));  // and is back on the pose
    EXPECT_NEAR(AngleBetween(node->localRotation(), pose), 0.0f, 0.5f);
}

}  // namespace
}  // namespace qel::test
