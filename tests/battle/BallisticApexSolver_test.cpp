/*
 * Checks the solver that turns a start, a target and an apex height into a launch direction and an
 * impulse. Inputs with no solution must return false and zero both outputs, and a purely vertical
 * shot is compared with the closed formula. The last test applies the result to a real rigid body
 * and steps the physics until the body falls through the target's height, so the solver and the
 * simulation have to agree.
 */
#include "battle/aim/BallisticApexSolver.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/World.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector3;
using qel::BallisticApexSolver;

class ApexSolverTest : public qel::test::Fresh {};

TEST_F(ApexSolverTest, FailsWithZeroOutputs) {
    struct Row {
        Vector3 start, target;
        float apex;
        Vector3 gravity;
    };
    // The apex is a world height, not a rise above the start: in the second row an apex of 1 lies
    // below a start at 3, so no arc exists.
    const Row rows[] = {
        {{0, 0, 0}, {5, 2, 0}, 2.0f, {0, -9.81f, 0}},    // apex at the higher end
        {{0, 3, 0}, {5, 0, 0}, 1.0f, {0, -9.81f, 0}},    // apex below the start
        {{0, 0, 0}, {5, 0, 0}, 10.0f, {0, 0, 0}},        // no gravity
        {{0, 0, 0}, {5, 0, 0}, 10.0f, {0, 9.81f, 0}},    // gravity up
    };
    for (const auto& row : rows) {
        engine::Physics::setGravity(row.gravity);
        // The outputs begin at nonzero values, so a solver that fails without writing them would
        // be caught by the checks for zero.
        Vector3 dir{1, 1, 1};
        float force = 7;
        EXPECT_FALSE(BallisticApexSolver::TryGetDirectionAndImpulseByApex(nullptr, row.start, row.target, row.apex, dir, force));
        EXPECT_EQ(dir, Vector3(0));
        EXPECT_EQ(force, 0);
    }
}

TEST_F(ApexSolverTest, StraightBelowTheApexGoesStraightUp) {
    auto* rb = engine::GameObject::Create("b")->AddComponent<engine::Rigidbody>();
    rb->setMass(2);
    Vector3 dir;
    float force = 0;
    // Start and target share x and z, which leaves no horizontal part. The rise is 5, so the speed
    // is sqrt(2 * 9.81 * 5), about 9.90, and a mass of 2 doubles it to an impulse of about 19.81.
    ASSERT_TRUE(BallisticApexSolver::TryGetDirectionAndImpulseByApex(rb, {1, 0, 1}, {1, -3, 1}, 5, dir, force));
    EXPECT_NEAR(dir.y, 1, 1e-6f);
    EXPECT_NEAR(force, 2 * std::sqrt(5 * 2 * 9.81f), 1e-4f);
    // Without a body the force is the launch speed.
    ASSERT_TRUE(BallisticApexSolver::TryGetDirectionAndImpulseByApex(nullptr, {1, 0, 1}, {1, -3, 1}, 5, dir, force));
    EXPECT_NEAR(force, std::sqrt(5 * 2 * 9.81f), 1e-4f);
}

TEST_F(ApexSolverTest, ABulletFlightWithTheImpulseLandsOnTarget) {
    // The impulse grows with the mass while the velocity it gives does not, so both masses must
    // land on the same spot.
    for (float mass : {1.0f, 2.0f}) {
        engine::Engine::ResetAll();
        const Vector3 start{0, 1, 0}, target{6, 0, 4};
        auto* go = engine::GameObject::Create("shell");
        go->transform()->setPosition(start);
        go->AddComponent<engine::SphereCollider>()->setRadius(0.1f);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->setMass(mass);
        Vector3 dir;
        float force = 0;
        ASSERT_TRUE(BallisticApexSolver::TryGetDirectionAndImpulseByApex(rb, start, target, 10, dir, force));
        // The start was set through the transform, so it is handed to the physics before the
        // impulse and the first step.
        engine::Physics::SyncTransforms();
        rb->AddForce(dir * force, engine::ForceMode::Impulse);
        // Fly until it comes down through the target's height.
        Vector3 prev = go->transform()->position();
        // With the apex at 10 the flight takes about 1.35 s up and 1.43 s down, roughly 139 steps,
        // well inside the 500 allowed.
        for (int i = 0; i < 500; ++i) {
            engine::Physics::Simulate(0.02f);
            Vector3 now = go->transform()->position();
            // The previous height must be above the target and the new one at or below it, so only
            // a downward crossing counts.
            if (now.y <= target.y && prev.y > target.y) {
                // Finds the fraction of the step at which the height was met. Falling at about 14
                // units per second covers 0.28 a step, so going from 0.10 to -0.18 gives t = 0.10
                // / 0.28, about 0.36.
                float t = (prev.y - target.y) / (prev.y - now.y);
                Vector3 landing = prev + (now - prev) * t;
                EXPECT_NEAR(landing.x, target.x, 0.15f) << mass;
                EXPECT_NEAR(landing.z, target.z, 0.15f) << mass;
                break;
            }
            prev = now;
        }
    }
}

}  // namespace
