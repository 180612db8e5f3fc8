/*
 * Checks the trauma rules of the camera shake and where its offset lives within a frame. The first
 * test drives the static calls against a lone component. The ShakeTest fixture puts the component
 * on the battle camera and copies pose and offsets during the Render phase, because the offset is
 * gone again once Engine::Frame returns. Its tests then compare the copied, drawn pose with the
 * camera's own pose after the frame.
 */
#include "battle/camera/CameraShakeAdditive.h"
#include "battle/CameraSupport.h"
#include "engine/FramePhases.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qel::test {
namespace {
using Type = CameraController::CameraType;
using engine::Vector3;

TEST(CameraShakeRules, ShakeKeepsTheLargerAndShakeAddCapsAtOne) {
    engine::Engine::ResetAll();
    CameraShakeAdditive::Shake(1);  // no shaker yet: nothing to keep it
    auto* shaker = engine::GameObject::Create("Camera")->AddComponent<CameraShakeAdditive>();
    EXPECT_EQ(shaker->trauma, 0);
    struct Row {
        bool add;
        float value, expected;
    };
    // The rows share one shaker and depend on their order: 0.6 survives the weaker 0.3, 1.7 is cut
    // to 1, and -1 leaves that 1 standing.
    const Row rows[] = {{false, 0.6f, 0.6f}, {false, 0.3f, 0.6f}, {false, 1.7f, 1.0f}, {false, -1, 1.0f}};
    for (const auto& r : rows) {
        CameraShakeAdditive::Shake(r.value);
        EXPECT_FLOAT_EQ(shaker->trauma, r.expected);
    }
    shaker->trauma = 0;
    // The sums build on one another: 0.4, unchanged by the negative value, then 0.9, then 1.4 cut
    // to 1.
    const Row adds[] = {{true, 0.4f, 0.4f}, {true, -0.3f, 0.4f}, {true, 0.5f, 0.9f}, {true, 0.5f, 1.0f}};
    for (const auto& r : adds) {
        CameraShakeAdditive::ShakeAdd(r.value);
        EXPECT_FLOAT_EQ(shaker->trauma, r.expected);
    }
    CameraShakeAdditive::SetEnabled(false);
    shaker->trauma = 0;
    CameraShakeAdditive::Shake(0.8f);
    CameraShakeAdditive::ShakeAdd(0.8f);
    EXPECT_EQ(shaker->trauma, 0);
    // The reset also brings the static switch back on, so the disabling above does not leak into
    // later tests.
    engine::Engine::ResetAll();
    EXPECT_TRUE(CameraShakeAdditive::IsEnabled());
}

class ShakeTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        shaker = camera->gameObject()->AddComponent<CameraShakeAdditive>();
        // What the window draws: the camera's pose between late update and the shake's removal.
        engine::FramePhases::Register(engine::FramePhase::Render, 100, [this] {
            drawnPosition = Cam()->position();
            drawnRotation = Cam()->rotation();
            drawnPosOffset = shaker->LastPosOffset();
            drawnRotOffset = shaker->LastRotOffset();
        });
    }
    CameraShakeAdditive* shaker = nullptr;
    Vector3 drawnPosition{0};
    engine::Quaternion drawnRotation{1, 0, 0, 0};
    Vector3 drawnPosOffset{0};
    engine::Quaternion drawnRotOffset{1, 0, 0, 0};
};

TEST_F(ShakeTest, FullTraumaStaysInsideItsAmplitudesPerAxis) {
    Vector3 maxPos(0), maxRot(0);
    for (int i = 0; i < 600; ++i) {
        // Trauma decays from frame to frame, so it is topped up to 1 before each of the 600
        // samples to keep the shake at full strength.
        CameraShakeAdditive::Shake(1);
        engine::Engine::Frame();
        const Vector3 p = drawnPosOffset;
        const Vector3 r = engine::EulerFromQuaternion(drawnRotOffset);
        // Euler angles can come back as 0 to 360; 359 has to count as -1, or a slight negative
        // tilt would look like a huge one.
        auto wrap = [](float a) { return a > 180 ? a - 360 : a; };
        maxPos = glm::max(maxPos, glm::abs(p));
        maxRot = glm::max(maxRot, Vector3(std::abs(wrap(r.x)), std::abs(wrap(r.y)), std::abs(wrap(r.z))));
    }
    const Vector3 posLimit(0.25f, 0.25f, 0.05f), rotLimit(2.5f, 2.5f, 1.25f);
    for (int a = 0; a < 3; ++a) {
        EXPECT_LE(maxPos[a], posLimit[a] + 1e-5f) << a;
        EXPECT_LE(maxRot[a], rotLimit[a] + 1e-3f) << a;
        // It really shakes on every axis, a good part of its range.
        EXPECT_GT(maxPos[a], posLimit[a] * 0.3f) << a;
        EXPECT_GT(maxRot[a], rotLimit[a] * 0.3f) << a;
    }
}

TEST_F(ShakeTest, TheDrawnFrameIsShakenWhileTheModesOnlyEverSeeTheirOwnPose) {
    int calls = 0;
    controller->SwitchMode(Type::EnemyTurn, enemy->transform(), [&] { ++calls; });
    // The enemy stands at (0, 0, 6), so the move has to end at (-1, 13, -13).
    const Vector3 end = enemy->transform()->position() + Vector3(-1, 13, -19);
    int shaken = 0;
    while (calls == 0) {
        CameraShakeAdditive::Shake(1);
        engine::Engine::Frame();
        // After the frame Cam() holds the mode's pose without the shake, so the distance to the
        // drawn position is the offset itself.
        if (glm::length(drawnPosition - Cam()->position()) > 1e-4f) ++shaken;
    }
    EXPECT_GT(shaken, 60);
    // The move still ends exactly on its pose, under a full shake.
    EXPECT_EQ(Cam()->position(), end);
    // One more frame without a new Shake call: the trauma left over still moves the drawn camera
    // off the end pose.
    engine::Engine::Frame();
    EXPECT_NE(drawnPosition, end);
    // Two thirds of a second later the trauma is gone and the drawn pose is the mode's.
    for (int i = 0; i < 41; ++i) engine::Engine::Frame();
    EXPECT_EQ(shaker->trauma, 0);
    EXPECT_EQ(drawnPosition, Cam()->position());
    EXPECT_EQ(drawnRotation, Cam()->rotation());
    ExpectNear(Cam()->position(), end, 0.02f);  // following the standing personage
}

TEST_F(ShakeTest, DisablingMidFrameTakesTheOffsetOffAtOnce) {
    const Vector3 rest = Cam()->localPosition();
    bool checked = false;
    // The probe has to run after the shake has put its offset on in late update, hence the high
    // order number.
    engine::FramePhases::Register(engine::FramePhase::LateUpdate, 2000, [&] {
        if (glm::length(shaker->LastPosOffset()) == 0) return;
        EXPECT_NE(Cam()->localPosition(), rest);
        shaker->setEnabled(false);
        EXPECT_EQ(Cam()->localPosition(), rest);
        checked = true;
    });
    CameraShakeAdditive::Shake(1);
    engine::Engine::Frame();
    // Guards against a probe that never met an offset, in which case none of its expectations
    // would have run.
    ASSERT_TRUE(checked);
    CameraShakeAdditive::Shake(1);
    engine::Engine::Frame();
    // The camera has no parent, so its world position can be compared with the local rest
    // position.
    EXPECT_EQ(drawnPosition, rest);
}

}  // namespace
}  // namespace qel::test
