/*
 * Follows shells with the camera through the flight, the hit and the rest after it, and checks
 * height, framing and phases. The tests make their own shells, raise the hit and completion events
 * by hand and call Rest for the end of the flight, so no real collision is needed.
 * CameraGrenadeMode goes through Transition, FollowGrenade, PostHitFollow and
 * FollowExplodedCenter, and a switch to another mode returns it to None. The enemy's shell camera
 * is a separate component, started with its own Play.
 */
#include "battle/CameraSupport.h"
#include "battle/BattleTestSupport.h"
#include "battle/camera/CameraBoundsComponent.h"
#include "battle/camera/CameraEnemyGrenadeMode.h"
#include "battle/camera/CameraGrenadeMode.h"
#include "battle/explosions/MayExplodeRagdoll.h"
#include "engine/physics/BoxCollider.h"
#include "engine/Motion.h"
#include "engine/physics/Layers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qel::test {
namespace {
using Type = CameraController::CameraType;
using engine::Vector3;

class ShellCameraTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        // Where the aiming camera left it.
        Cam()->setPosition({0, 10, -13.5f});
        Cam()->setRotation(engine::QuaternionFromEuler({38, 0, 0}));
    }
    // A shell body flying freely (no gravity) from `at` with `velocity`.
    Shell* MakeShell(const Vector3& at, const Vector3& velocity) {
        auto* go = engine::GameObject::Create("Shell");
        go->transform()->setPosition(at);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        auto* shell = go->AddComponent<Shell>();
        rb->setIsKinematic(false);
        rb->setUseGravity(false);
        rb->setVelocity(velocity);
        return shell;
    }
    // Stops the body and sets it down at `at`. After a hit, this is what takes the mode on to
    // FollowExplodedCenter within a few frames.
    static void Rest(Shell* shell, const Vector3& at) {
        auto* rb = shell->GetComponent<engine::Rigidbody>();
        rb->setVelocity(Vector3(0));
        rb->setIsKinematic(true);
        shell->transform()->setPosition(at);
    }
    CameraGrenadeMode* Mode() const { return static_cast<CameraGrenadeMode*>(controller->Mode(Type::Grenade)); }
    // Frames, keeping the highest and lowest camera height seen.
    void Watch(int frames, float& lo, float& hi) {
        // `lo` and `hi` carry over from call to call, so a caller resets them to 1e9 and -1e9 to
        // measure a new stretch by itself.
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Frame();
            lo = std::min(lo, Cam()->position().y);
            hi = std::max(hi, Cam()->position().y);
        }
    }
};

TEST_F(ShellCameraTest, AHighLobKeepsTheCameraAtFifteenThenItRisesToFifteenAfterTheHit) {
    auto* shell = MakeShell({0, 2, -6}, {0, 8, 6});
    controller->SwitchMode(Type::Grenade, shell->transform(), nullptr);
    EXPECT_EQ(Mode()->CurrentPhase(), CameraGrenadeMode::Phase::Transition);
    float lo = 1e9f, hi = -1e9f;
    Watch(90, lo, hi);  // the shell climbs to y = 14
    EXPECT_EQ(Mode()->CurrentPhase(), CameraGrenadeMode::Phase::FollowGrenade);
    EXPECT_LE(hi, 15.0f + 1e-3f);
    EXPECT_GT(hi, 14.0f);
    shell->OnHitSomethingAction.Invoke(shell);
    EXPECT_EQ(Mode()->CurrentPhase(), CameraGrenadeMode::Phase::PostHitFollow);
    // The shell now falls at 8; a camera that kept to its height would go down with it.
    shell->GetComponent<engine::Rigidbody>()->setVelocity({0, -8, 0});
    const float before = Cam()->position().y;
    lo = 1e9f;
    Watch(30, lo, hi);
    EXPECT_GE(lo, before - 1e-3f);  // it never sinks after the hit
    Rest(shell, {0, 0, 6});
    Watch(3, lo, hi);
    EXPECT_EQ(Mode()->CurrentPhase(), CameraGrenadeMode::Phase::FollowExplodedCenter);
    lo = 1e9f;
    Watch(240, lo, hi);
    // Nothing flies: the resting shell is framed from the thrower's side, 15 up, looking down.
    EXPECT_NEAR(Cam()->position().y, 15, 0.02f);
    EXPECT_LT(glm::length(Cam()->position() - Vector3(0, 15, -1.5f)), 2.5f);
    EXPECT_LT(engine::Angle(Cam()->rotation(), engine::QuaternionFromEuler({45, 0, 0})), 1e-3f);
    // From (0, 15, -1.5) the shell lies 15 below and 7.5 ahead, about 63 degrees down against a
    // pitch of 45. It therefore shows below the middle of the view, so y gets a range while x must
    // be close to 0.5.
    const Vector3 seen = camera->WorldToViewportPoint({0, 0, 6});
    EXPECT_GT(seen.z, 0);
    EXPECT_NEAR(seen.x, 0.5f, 0.01f);
    EXPECT_GT(seen.y, 0.1f);
    EXPECT_LT(seen.y, 0.9f);
}

TEST_F(ShellCameraTest, AWideSpreadRaisesTheCameraToTwentyNeverAbove) {
    auto* shell = MakeShell({0, 1, 6}, {0, 0, 0});
    controller->SwitchMode(Type::Grenade, shell->transform(), nullptr);
    shell->OnHitSomethingAction.Invoke(shell);
    Rest(shell, {0, 0, 6});
    // Two bodies listed as flying, far apart on x; shaken again before their flight could end.
    std::vector<Explosion*> blasts;
    // The bodies are 60 apart with their middle at x = 0, and each blast is 1 away from its body,
    // inside the radius of 5.
    for (float x : {-30.0f, 30.0f}) {
        auto* go = engine::GameObject::Create("Body");
        go->transform()->setPosition({x, 0, 6});
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<MayExplodeRagdoll>();
        auto* e = MakeExplosion({x, 0, 7}, 5, 1, ExplosionType::Shake);
        e->raycastLayerMask = engine::LayerMask::AllLayers;
        blasts.push_back(e);
    }
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 480; ++i) {
        // Blasts at frames 0, 120, 240 and 360 keep both bodies in ExplodedNow; if one dropped
        // out, the middle would no longer be at 0.
        if (i % 120 == 0)
            for (auto* e : blasts) e->Explode();
        ASSERT_EQ(MayExplodeRagdoll::ExplodedNow().size(), 2u);
        Watch(1, lo, hi);
    }
    EXPECT_LE(hi, 20.0f + 1e-3f);
    EXPECT_NEAR(Cam()->position().y, 20, 0.05f);
    // Framed from the middle of the spread.
    EXPECT_NEAR(Cam()->position().x, 0, 0.5f);
}

TEST_F(ShellCameraTest, TheBoundsBoxClampsXAndZOnly) {
    auto* box = engine::GameObject::Create("Bounds");
    // Centred on the origin, the box allows x and z from -5 to 5. Its height of 1 must not hold
    // the camera, which ends at 15.
    box->AddComponent<engine::BoxCollider>()->setSize({10, 1, 10});
    box->AddComponent<CameraBoundsComponent>();
    // The grenade camera finds the box when it is made, so a new controller.
    auto* other = engine::GameObject::Create("Controller2")->AddComponent<CameraController>();
    other->Initialization();
    // Moved inside the box first, because the limits are checked from the first frame on and SetUp
    // leaves the camera at z = -13.5.
    Cam()->setPosition({0, 10, -4});
    auto* shell = MakeShell({30, 1, 30}, {0, 0, 0});
    other->SwitchMode(Type::Grenade, shell->transform(), nullptr);
    shell->OnHitSomethingAction.Invoke(shell);
    Rest(shell, {30, 0, 30});
    for (int i = 0; i < 600; ++i) {
        engine::Engine::Frame();
        const Vector3 p = Cam()->position();
        ASSERT_LE(std::abs(p.x), 5 + 1e-3f) << i;
        ASSERT_LE(std::abs(p.z), 5 + 1e-3f) << i;
    }
    // The height is the mode's own, far above the box.
    EXPECT_NEAR(Cam()->position().y, 15, 0.02f);
}

TEST_F(ShellCameraTest, ASecondThrowCompletesTheFirstRunAndFollowsTheNewShell) {
    auto* first = MakeShell({0, 2, -6}, {0, 0, 5});
    controller->SwitchMode(Type::Grenade, first->transform(), nullptr);
    int completions = 0;
    Mode()->OnAnimationComplete.Add(this, [&](CameraMode*) { ++completions; });
    Frames(20);
    auto* second = MakeShell({4, 2, -6}, {0, 0, 5});
    // The switch itself must report the first run as complete, with no frame in between, and begin
    // the new run at Transition.
    controller->SwitchMode(Type::Grenade, second->transform(), nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Mode()->CurrentPhase(), CameraGrenadeMode::Phase::Transition);
    // The old shell's hit no longer reaches the camera.
    first->OnHitSomethingAction.Invoke(first);
    EXPECT_NE(Mode()->CurrentPhase(), CameraGrenadeMode::Phase::PostHitFollow);
    second->OnHitSomethingAction.Invoke(second);
    EXPECT_EQ(Mode()->CurrentPhase(), CameraGrenadeMode::Phase::PostHitFollow);
    // Moving on to the next turn completes it too; a destroyed shell just stops it moving.
    engine::DestroyImmediate(second->gameObject());
    Frames(5);
    controller->SwitchMode(Type::PlayerAiming, player->transform(), nullptr);
    EXPECT_EQ(completions, 1);  // handlers run once
    EXPECT_EQ(Mode()->CurrentPhase(), CameraGrenadeMode::Phase::None);
}

TEST_F(ShellCameraTest, TheEnemyShellCameraWidensAfterTheHitAndStopsAtTheShellsEnd) {
    auto* mode = controller->gameObject()->AddComponent<CameraEnemyGrenadeMode>();
    Frames(1);
    auto* shell = MakeShell({0, 2, 6}, {0, 0, -1});
    mode->Play(shell->transform());
    Frames(40);
    EXPECT_TRUE(mode->IsFollowing());
    const Vector3 s = shell->transform()->position();
    // The tolerance of 1.5 leaves room for a camera that trails the moving shell. After the hit
    // the offset itself is read, which keeps that lag out of the check.
    ExpectNear(Cam()->position(), s + Vector3(0, 12, -14), 1.5f);
    shell->OnHitSomethingAction.Invoke(shell);
    Frames(90);
    ExpectNear(mode->CurrentOffset(), {0, 20, -20});
    shell->OnCompleteAction.Invoke(shell);
    Frames(3);
    EXPECT_FALSE(mode->IsFollowing());
    // Rest is not called on this shell, so the pose is held because the following has ended, not
    // because the test set the shell down.
    const Vector3 held = Cam()->position();
    Frames(30);
    EXPECT_EQ(Cam()->position(), held);
}

}  // namespace
}  // namespace qel::test
