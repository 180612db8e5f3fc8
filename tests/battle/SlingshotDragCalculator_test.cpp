/*
 * Pins down the numbers behind the slingshot's throw: how a pull becomes a launch speed and
 * direction, where such a launch meets the ground at y 0, and which launch speed best reaches a
 * given target. The fixture puts one calculator component on a new object, and some tests feed the
 * result of one call into the next, so an error in the landing formula shows up in more than one
 * place. The closing tests turn to the drag's static solver, which finds the throw from the hand
 * to a landing point.
 */
#include "battle/slingshot/SlingshotDrag.h"
#include "battle/slingshot/SlingshotDragCalculator.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qel::test {
namespace {
using engine::Vector3;

class Calculator : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        calc = engine::GameObject::Create("Calc")->AddComponent<SlingshotDragCalculator>();
    }
    SlingshotDragCalculator* calc = nullptr;
};

// Speed runs in a straight line from 5 with no pull to 22.5 at a pull of 2.5, then stays there. A
// pull of 1.25 is half of the full one, so 5 + 17.5 * 0.5 = 13.75.
struct PullRow {
    float pull;
    float speed;
};
class CalculatorPull : public Calculator, public ::testing::WithParamInterface<PullRow> {};

TEST_P(CalculatorPull, SpeedGrowsWithThePullUpToTheFullPull) {
    const auto row = GetParam();
    const Vector3 start(1, 5, 2);
    const auto launch = calc->CalculateForce(start, start + Vector3(0, 0, -row.pull));
    EXPECT_NEAR(launch.speed, row.speed, 1e-4);
    EXPECT_NEAR(glm::length(launch.velocity), row.speed, 1e-4);
    if (row.pull > 0) {
        // Opposite the pull, lifted by addAngle: atan(0.3) above the horizontal.
        EXPECT_GT(launch.velocity.z, 0);
        EXPECT_NEAR(launch.angle, std::atan(0.3f), 1e-5);
    }
}
INSTANTIATE_TEST_SUITE_P(Table, CalculatorPull,
                         ::testing::Values(PullRow{1.25f, 13.75f}, PullRow{2.5f, 22.5f}, PullRow{3.0f, 22.5f}));

TEST_F(Calculator, NoPullLaunchesStraightUpAtTheLowestSpeed) {
    const auto launch = calc->CalculateForce({0, 5, 0}, {0, 5, 0});
    EXPECT_NEAR(launch.velocity.x, 0, 1e-6);
    EXPECT_NEAR(launch.velocity.y, 5, 1e-6);
    EXPECT_NEAR(launch.velocity.z, 0, 1e-6);
}

// Power is the share of the full pull of 2.5. Both small pulls are exact in binary, so 0.3125 /
// 2.5 and 0.9375 / 2.5 give true halves; plain rounding up would make the first 13. A pull of 4 is
// capped at 100.
TEST_F(Calculator, PowerPercentRoundsHalvesToEven) {
    const Vector3 start(0, 0, 0);
    EXPECT_EQ(calc->CalculatePowerPercent(start, {0, 0, -0.3125f}), 12);  // 12.5
    EXPECT_EQ(calc->CalculatePowerPercent(start, {0, 0, -0.9375f}), 38);  // 37.5
    EXPECT_EQ(calc->CalculatePowerPercent(start, {0, 0, -4}), 100);
}

TEST_F(Calculator, LandingPointOnTheGroundAndStartWhenItNeverComesDown) {
    // From ground level the flight lasts 2 * 5 / 9.81 = 1.0194, which at 10 along z makes 10.194.
    const Vector3 landed = calc->CalculateLandingPointAnalytic({0, 0, 0}, {0, 5, 10});
    EXPECT_NEAR(landed.z, 10.194f, 1e-3);
    EXPECT_FLOAT_EQ(landed.y, 0);
    EXPECT_NEAR(calc->CalculateLandingDistance({0, 0, 0}, {0, 5, 10}), 10.194f, 1e-3);
    // Far below the ground with a weak upward launch: the discriminant is negative.
    const Vector3 deep(1, -10, 2);
    EXPECT_EQ(calc->CalculateLandingPointAnalytic(deep, {0, 1, 3}), deep);
}

TEST_F(Calculator, GravityIsReadOnEveryCall) {
    const float before = calc->CalculateLandingDistance({0, 0, 0}, {0, 5, 10});
    engine::Physics::setGravity({0, -19.62f, 0});
    // Launched from the ground, the distance is 2 * 5 * 10 / g, so doubled gravity halves it; a g
    // kept from the first call would leave it unchanged.
    EXPECT_NEAR(calc->CalculateLandingDistance({0, 0, 0}, {0, 5, 10}), before / 2, 1e-3);
}

// The samples start at 5 and rise in steps of 17.5 / 50 = 0.35, so sample 25 has a speed of 13.75.
TEST_F(Calculator, BestVelocityPicksTheNearestSampleAndTheSlowerOnATie) {
    const Vector3 start(0, 1, 0);
    const Vector3 up = glm::normalize(Vector3(0, 0.3f, 1));
    // Aimed exactly at sample 25's landing point.
    const float speed25 = 5 + 17.5f * 25 / 50;
    const float reach = calc->CalculateLandingDistance(start, up * speed25);
    const Vector3 best = calc->FindBestVelocity(start, {0, 0, reach});
    EXPECT_NEAR(glm::length(best), speed25, 1e-4);
    // The start is 1 above the target and the result is still reach, so height is left out of this
    // distance.
    EXPECT_NEAR(calc->CalculateTargetDistance(start, {0, 0, reach}), reach, 1e-4);
    // Deep below the ground no sample comes down: every error is the same, the first wins.
    const Vector3 tie = calc->FindBestVelocity({0, -100, 0}, {0, 0, 30});
    EXPECT_NEAR(glm::length(tie), 5, 1e-5);
}

TEST_F(Calculator, LandingDistanceWithHeightIsZeroWhenTheHeightIsOutOfReach) {
    EXPECT_GT(calc->CalculateLandingDistanceWithHeight({0, 0, 0}, {0, 0, 20}, 0), 0);
    EXPECT_EQ(calc->CalculateLandingDistanceWithHeight({0, 0, 0}, {0, 0, 20}, -1000), 0);
}

struct HandRow {
    float handY;
};
class ThrowFromHand : public Calculator, public ::testing::WithParamInterface<HandRow> {};

TEST_P(ThrowFromHand, TheVelocityCarriesTheShellFromTheHandToTheLandingPoint) {
    const float g = 9.81f;
    const Vector3 launch(0, 4, 18);
    const Vector3 landing = calc->CalculateLandingPointAnalytic({0, 0, 0}, launch);
    const Vector3 hand(0.3f, GetParam().handY, 0.2f);
    float t = 0;
    const Vector3 v = SlingshotDrag::SolveFromHand(hand, landing, launch.y, g, &t);
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_GE(t, 0.1f);
    // Replays the flight from the returned velocity and time, so the two outputs must belong
    // together.
    const Vector3 at = hand + v * t + Vector3(0, -0.5f * g * t * t, 0);
    EXPECT_NEAR(at.x, landing.x, 1e-3);
    EXPECT_NEAR(at.y, landing.y, 1e-3);
    EXPECT_NEAR(at.z, landing.z, 1e-3);
}
// A hand low in a trench lies below the ground.
INSTANTIATE_TEST_SUITE_P(Table, ThrowFromHand, ::testing::Values(HandRow{1.5f}, HandRow{0}, HandRow{-0.6f}));

// A level throw from ground to ground has no time in the air, and covering 0.01 in zero time has
// no finite velocity, so 0.1 is used in its place.
TEST_F(Calculator, TheFlightTimeHasAFloor) {
    float t = 0;
    SlingshotDrag::SolveFromHand({0, 0, 0}, {0, 0, 0.01f}, 0, 9.81f, &t);
    EXPECT_FLOAT_EQ(t, 0.1f);
}

}  // namespace
}  // namespace qel::test
