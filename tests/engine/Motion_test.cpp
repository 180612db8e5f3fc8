/*
 * Checks the engine's motion maths: damping, stepping, easing, rotations, noise and keyed curves.
 * Most tests compare tables of inputs with values worked out by hand. The damping tests instead
 * feed each result and its velocity back into the next call, and check every step as well as the
 * end. None of them needs a running engine, so there is no fixture to reset.
 */
#include "engine/Motion.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using engine::Quaternion;
using engine::Vector3;

struct DampRow {
    float start, target, smoothTime, dt, maxSpeed;
};

class SmoothDampRows : public ::testing::TestWithParam<DampRow> {};

TEST_P(SmoothDampRows, ApproachesWithoutPassingAndArrives) {
    const auto row = GetParam();
    float value = row.start, velocity = 0;
    // Turns both directions into one case: multiplied by the sign, a value short of the target is
    // negative whether it is rising or falling.
    const float sign = row.target > row.start ? 1.0f : -1.0f;
    for (int i = 0; i < 4000; ++i) {
        const float before = value;
        value = engine::SmoothDamp(value, row.target, velocity, row.smoothTime, row.maxSpeed, row.dt);
        // Never past the target, never backwards.
        EXPECT_LE(sign * (value - row.target), 0.0f) << "step " << i;
        EXPECT_GE(sign * (value - before), 0.0f) << "step " << i;
        // Allows a little rounding: at speed 25 and a step of 0.02 the limit is 0.5, and about
        // 0.5005 still passes.
        EXPECT_LE(std::abs(value - before), row.maxSpeed * row.dt * 1.001f + 1e-6f) << "step " << i;
    }
    EXPECT_NEAR(value, row.target, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmoothDampRows,
                         ::testing::Values(DampRow{0, 10, 0.5f, 0.02f, engine::kNoMaxSpeed},
                                           DampRow{5, -3, 0.3f, 1.0f / 60, engine::kNoMaxSpeed},
                                           // a long step against a short smoothing time
                                           DampRow{0, 1, 0.01f, 0.1f, engine::kNoMaxSpeed},
                                           DampRow{0, 100, 0.5f, 0.02f, 25},
                                           DampRow{40, 0, 0.4f, 0.02f, 20}));

TEST(SmoothDamp, ChasesAFarTargetAtItsTopSpeed) {
    float value = 0, velocity = 0;
    const float dt = 0.02f;
    float last = 0;
    // 200 steps of 0.02 make 4 seconds, in which at most 100 of the 1000 units can be covered. The
    // target is still far off when the last speed is measured, so no slowing down disturbs it.
    for (int i = 0; i < 200; ++i) {
        const float before = value;
        value = engine::SmoothDamp(value, 1000, velocity, 0.5f, 25, dt);
        last = (value - before) / dt;
    }
    // The discrete spring settles a little under the limit, never over it.
    EXPECT_GT(last, 24.0f);
    EXPECT_LE(last, 25.0f);
    EXPECT_LE(velocity, 25.0f);
}

TEST(SmoothDamp, VectorStopsOnItsTargetAndKeepsTheSpeedLimit) {
    Vector3 value(0), velocity(0);
    const Vector3 target(30, -40, 0);  // 50 away
    // This is 60 seconds of movement, while 50 units at speed 10 need at least 5, so there is
    // ample time to settle.
    for (int i = 0; i < 3000; ++i) {
        const Vector3 before = value;
        value = engine::SmoothDamp(value, target, velocity, 0.5f, 10, 0.02f);
        EXPECT_LE(glm::length(value - before), 10 * 0.02f * 1.001f + 1e-5f);
        // On the segment: the approach never swings past the target.
        EXPECT_LE(glm::dot(value - target, before - target), glm::dot(before - target, before - target) + 1e-3f);
    }
    EXPECT_NEAR(glm::length(value - target), 0.0f, 1e-3f);
}

// A zero step must return the current value and also leave the velocity, which is passed by
// reference, as it was.
TEST(SmoothDamp, AStepOfZeroChangesNothing) {
    float velocity = 3;
    EXPECT_EQ(engine::SmoothDamp(1.0f, 5.0f, velocity, 0.5f, engine::kNoMaxSpeed, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
    Vector3 v(1, 2, 3);
    EXPECT_EQ(engine::SmoothDamp(Vector3(0), Vector3(1), v, 0.5f, engine::kNoMaxSpeed, 0.0f), Vector3(0));
    EXPECT_EQ(v, Vector3(1, 2, 3));
}

TEST(MoveTowards, StepsAndArrivesExactly) {
    struct Row {
        float from, to, delta, expected;
    };
    // The second row has a delta larger than the distance and must stop at 1 instead of
    // overshooting. The third moves downwards, and the last has nowhere to go.
    const Row rows[] = {{0, 1, 0.25f, 0.25f}, {0, 1, 2, 1}, {3, -1, 1, 2}, {1, 1, 0, 1}};
    for (const auto& r : rows) EXPECT_FLOAT_EQ(engine::MoveTowards(r.from, r.to, r.delta), r.expected);
    // The distance is 5, so a delta of 2.5 goes halfway and one of 5 lands exactly on the target.
    EXPECT_EQ(engine::MoveTowards(Vector3(0), Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0));
    EXPECT_EQ(engine::MoveTowards(Vector3(0), Vector3(3, 4, 0), 5.0f), Vector3(3, 4, 0));
}

TEST(SmoothStep, EasesInAndOutAndClamps) {
    struct Row {
        float t, expected;
    };
    // The easing is t * t * (3 - 2t): at 0.25 that is 0.0625 * 2.5 = 0.15625, and so 2 + 4 *
    // 0.15625 = 2.625. Values of t outside 0 to 1 give the nearer end.
    const Row rows[] = {{-1, 2}, {0, 2}, {0.25f, 2 + 4 * 0.15625f}, {0.5f, 4}, {1, 6}, {2, 6}};
    for (const auto& r : rows) EXPECT_FLOAT_EQ(engine::SmoothStep(2, 6, r.t), r.expected) << r.t;
}

TEST(Rotations, RotateTowardsStepsByTheLimitAndTakesTheTargetAtZero) {
    const Quaternion from = engine::QuaternionFromEuler({0, 0, 0});
    const Quaternion to = engine::QuaternionFromEuler({0, 90, 0});
    EXPECT_NEAR(engine::Angle(from, to), 90, 1e-3f);
    const Quaternion step = engine::RotateTowards(from, to, 10);
    EXPECT_NEAR(engine::Angle(from, step), 10, 1e-3f);
    EXPECT_NEAR(engine::Angle(step, to), 80, 1e-3f);
    EXPECT_NEAR(engine::Angle(engine::RotateTowards(from, to, 200), to), 0, 1e-3f);
    // The same rotation written the other way round is taken as it stands.
    const Quaternion flipped = -from;
    const Quaternion same = engine::RotateTowards(from, flipped, 10);
    // A quaternion and its negative describe the same rotation, so the angle left is zero. The
    // sign of w shows that the target itself was returned and not the start.
    EXPECT_EQ(same.w, flipped.w);
}

TEST(Rotations, SlerpClampsAndLookRotationFacesItsForward) {
    const Quaternion a = engine::QuaternionFromEuler({0, 0, 0});
    const Quaternion b = engine::QuaternionFromEuler({0, 80, 0});
    // Half of 80 degrees is 40. Factors of 3 and -1 are clamped to the two ends.
    EXPECT_NEAR(engine::Angle(engine::Slerp(a, b, 0.5f), a), 40, 1e-3f);
    EXPECT_NEAR(engine::Angle(engine::Slerp(a, b, 3), b), 0, 1e-3f);
    EXPECT_NEAR(engine::Angle(engine::Slerp(a, b, -1), a), 0, 1e-3f);

    struct Row {
        Vector3 forward;
    };
    const Row rows[] = {{{1, 0, 0}}, {{0, 0, -1}}, {{1, -1, 1}}, {{0, -1, 0}}};
    for (const auto& r : rows) {
        const Quaternion q = engine::LookRotation(r.forward);
        const Vector3 f = q * Vector3(0, 0, 1);
        EXPECT_NEAR(glm::length(f - glm::normalize(r.forward)), 0, 1e-5f);
        // Up stays on the world's up side whenever it can.
        if (std::abs(r.forward.y) < glm::length(r.forward)) {
            // Skipped for a forward that points straight down, where the up direction can only be
            // horizontal.
            EXPECT_GT((q * Vector3(0, 1, 0)).y, 0);
        }
    }
    // A zero forward has no direction to face and gives the identity; the constructor takes w
    // first.
    EXPECT_EQ(engine::LookRotation(Vector3(0)), Quaternion(1, 0, 0, 0));
}

TEST(PerlinNoise, StaysInTheUnitRangeRepeatsAndIsSmooth) {
    // The bounds start at the opposite ends of the range, so that the samples themselves must push
    // them apart.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 50; ++j) {
            // Fractional steps land mostly between the lattice points, where the noise can vary.
            const float x = i * 0.173f, y = j * 0.311f;
            const float n = engine::PerlinNoise(x, y);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            EXPECT_EQ(n, engine::PerlinNoise(x, y));
            EXPECT_LT(std::abs(engine::PerlinNoise(x + 0.001f, y) - n), 0.01f);
        }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    // It really varies across the range, not a constant.
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
}

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsOutsideItsKeys) {
    const auto line = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Each key holds time, value and two tangents, here flat. The curve must sort them by time, or
    // the segment from 0 to 2 would run backwards.
    const engine::AnimationCurve eased({{2, 10, 0, 0}, {0, 0, 0, 0}});  // keys given out of order
    struct Row {
        float t, line, eased;
    };
    const Row rows[] = {{-1, 0, 0}, {0, 0, 0}, {0.25f, 0.25f, 0.15625f * 10}, {0.5f, 0.5f, 0.5f * 10},
                        {1, 1, 10}, {2, 1, 10}, {5, 1, 10}};
    for (const auto& r : rows) {
        EXPECT_NEAR(line.Evaluate(r.t), r.line, 1e-6f) << r.t;
        // The eased curve is twice as long, so its time is doubled: row 0.25 reads it at 0.5, a
        // quarter of the way, giving 0.15625 * 10 = 1.5625.
        EXPECT_NEAR(eased.Evaluate(r.t * 2), r.eased, 1e-4f) << r.t;
    }
    // A curve without keys has nothing to hold and evaluates to 0.
    EXPECT_EQ(engine::AnimationCurve().Evaluate(3), 0);
}

}  // namespace
