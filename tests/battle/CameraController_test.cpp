/*
 * Checks the battle camera by sending the controller into its modes with SwitchMode and reading
 * the pose, the callbacks and the current mode as frames pass. A mode takes its target's
 * transform, moves the camera for a set time and then runs the callback given with the switch.
 * Other tests raise the personages' own events instead, to which the controller and its modes
 * respond without a direct call. The controller, camera, player and enemy come from the CameraTest
 * fixture.
 */
#include "battle/CameraSupport.h"
#include "battle/abilities/PersonageAbilitiesManager.h"
#include "battle/camera/CameraEnemyTurnMode.h"
#include "battle/camera/CameraStrategicMode.h"
#include "engine/Motion.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {
using Type = CameraController::CameraType;
using engine::Vector3;

// In degrees, positive when looking down.
float Pitch(const engine::Quaternion& q) { return engine::EulerFromQuaternion(q).x; }

TEST_F(CameraTest, StartsHighOverTheField) {
    ExpectNear(Cam()->position(), {2.5f, 38.6f, -12.8f});
    EXPECT_NEAR(Pitch(Cam()->rotation()), 70, 1e-3f);
    EXPECT_EQ(controller->CurrentMode(), nullptr);
}

TEST_F(CameraTest, TallNarrowScreensAimWithTheWiderView) {
    struct Row {
        int w, h;
        float fov;
    };
    // Width over height is 0.45, 0.5, 0.5625 and 1.78, so the change from 80 to 70 lies between
    // 0.45 and 0.5, with 0.5 itself already on the 70 side.
    const Row rows[] = {{1080, 2400, 80}, {1080, 2160, 70}, {540, 960, 70}, {1280, 720, 70}};
    for (const auto& r : rows) {
        engine::Screen::SetSize(r.w, r.h);
        // Reset for each row, so a value left by the previous one can't pass for this one. No
        // frame runs before the check, so SwitchMode itself must set the view.
        camera->fieldOfView = 60;
        controller->SwitchMode(Type::PlayerAiming, player->transform(), nullptr);
        EXPECT_EQ(camera->fieldOfView, r.fov) << r.w << "x" << r.h;
    }
    // Only the aiming camera sets it.
    camera->fieldOfView = 60;
    controller->SwitchMode(Type::EnemyTurn, enemy->transform(), nullptr);
    EXPECT_EQ(camera->fieldOfView, 60);
}

// `onEnemy` picks the target, and `duration` is the game time from the switch to the callback.
struct PoseRow {
    Type type;
    bool onEnemy;
    Vector3 position;
    float pitch, yaw;
    double duration;
};

class CameraPoses : public CameraTest, public ::testing::WithParamInterface<PoseRow> {};

// With the player at (4, 0, -6) and the enemy at (0, 0, 6), the enemy's turn adds (-1, 13, -19) to
// the enemy and gives (-1, 13, -13), and the finish adds (0, 15, -15) to the middle (2, 0, 0). The
// strategic pose is the one the camera starts in, yet its callback still takes 0.75.
TEST_P(CameraPoses, MoveForTheirDurationAndEndExactlyOnThePose) {
    const auto row = GetParam();
    // The aiming camera sits off the line when its personage is off the enemy centre.
    player->transform()->setPosition({4, 0, -6});
    int calls = 0;
    controller->SwitchMode(row.type, (row.onEnemy ? enemy : player)->transform(), [&] { ++calls; });
    const double took = TimeUntil(calls, 10);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(took, row.duration, 0.04);
    ExpectNear(Cam()->position(), row.position);
    const auto euler = engine::EulerFromQuaternion(Cam()->rotation());
    EXPECT_NEAR(euler.x, row.pitch, 1e-2f);
    EXPECT_NEAR(euler.y, row.yaw, 1e-2f);
    Frames(120);
    EXPECT_EQ(calls, 1);
}

// Aiming from (4, 0, -6) at (0, 0, 6): yaw 341.565, so x shifts by 7.5 x 0.3162 to 6.372.
INSTANTIATE_TEST_SUITE_P(Modes, CameraPoses,
                         ::testing::Values(PoseRow{Type::PlayerAiming, false, {6.3717f, 10, -13.5f}, 38, 341.565f, 1.25},
                                           PoseRow{Type::EnemyTurn, true, {-1, 13, -13}, 45, 0, 1.25},
                                           PoseRow{Type::Strategic, false, {2.5f, 38.6f, -12.8f}, 70, 0, 0.75},
                                           // Both standing: centre (2, 0, 0); looking down at 45 degrees.
                                           PoseRow{Type::Finish, false, {2, 15, -15}, 45, 0, 1.2 + 2.5}));

TEST_F(CameraTest, HalfTheTimeIsHalfTheWayAndTimeScaleZeroHoldsIt) {
    engine::Time::SetFrameDuration(1.0 / 80);  // 1.25 s is 100 frames
    const Vector3 start = Cam()->position();
    controller->SwitchMode(Type::EnemyTurn, enemy->transform(), nullptr);
    const Vector3 end = enemy->transform()->position() + Vector3(-1, 13, -19);
    Frames(50);
    // At half the time smoothstep is at one half too, 3 x 0.25 - 2 x 0.125 = 0.5, so a plain mix
    // serves here.
    ExpectNear(Cam()->position(), glm::mix(start, end, 0.5f), 0.05f);
    Frames(25);
    // Smoothstep: three quarters of the time is 84.4 % of the way.
    ExpectNear(Cam()->position(), glm::mix(start, end, engine::SmoothStep(0, 1, 0.75f)), 0.05f);
    engine::Time::setTimeScale(0);
    const Vector3 held = Cam()->position();
    Frames(200);
    EXPECT_EQ(Cam()->position(), held);
    engine::Time::setTimeScale(1);
}

TEST_F(CameraTest, ARestartCarriesTheCallbackToTheEndOfTheRestartedMove) {
    int first = 0, second = 0;
    controller->SwitchMode(Type::PlayerAiming, player->transform(), [&] { ++first; });
    const double t0 = engine::Time::time();
    while (engine::Time::time() - t0 < 0.5) engine::Engine::Frame();
    // This comes 0.5 into a move of 1.25 and starts the time again. The first callback is neither
    // run at the interruption nor dropped: both run about 1.75 after the first switch.
    controller->SwitchMode(Type::PlayerAiming, player->transform(), [&] { ++second; });
    const double restarted = engine::Time::time();
    TimeUntil(first, 5);
    EXPECT_NEAR(engine::Time::time() - restarted, 1.25, 0.04);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // A third move without a callback shows that the two were let go once they had run.
    controller->SwitchMode(Type::PlayerAiming, player->transform(), nullptr);
    Frames(100);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(CameraTest, EveryCompletionIsRelayed) {
    std::vector<CameraMode*> relayed;
    CameraController::OnCameraAnimationComplete().Add(this, [&](CameraMode* m) { relayed.push_back(m); });
    for (int i = 0; i < 2; ++i) {
        int calls = 0;
        controller->SwitchMode(Type::Strategic, player->transform(), [&] { ++calls; });
        TimeUntil(calls, 3);
    }
    ASSERT_EQ(relayed.size(), 2u);
    EXPECT_EQ(relayed[0], controller->Mode(Type::Strategic));
    // After Cleanup the mode still runs the callback of its own switch, but the shared event is no
    // longer raised for it, so the count stays at 2.
    controller->Cleanup();
    int calls = 0;
    controller->SwitchMode(Type::Strategic, player->transform(), [&] { ++calls; });
    TimeUntil(calls, 3);
    EXPECT_EQ(relayed.size(), 2u);
}

// A turn must start even when there is nothing to look at: the target already gone, or
// nobody alive at the finish.
TEST_F(CameraTest, NothingToFrameStillCompletesOnTheNextFrameWithoutMoving) {
    const Type types[] = {Type::PlayerAiming, Type::EnemyTurn, Type::Strategic};
    for (Type type : types) {
        int calls = 0;
        const Vector3 before = Cam()->position();
        controller->SwitchMode(type, nullptr, [&] { ++calls; });
        // The callback must not run inside SwitchMode itself; it comes with the frames that
        // follow, even when there is nothing to move.
        EXPECT_EQ(calls, 0);
        Frames(2);
        EXPECT_EQ(calls, 1) << static_cast<int>(type);
        EXPECT_EQ(Cam()->position(), before);
    }
    Kill(player);
    Kill(enemy);
    int calls = 0;
    const Vector3 before = Cam()->position();
    controller->SwitchMode(Type::Finish, nullptr, [&] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Cam()->position(), before);
}

TEST_F(CameraTest, ATargetDestroyedMidMoveStillCompletes) {
    int calls = 0;
    controller->SwitchMode(Type::EnemyTurn, enemy->transform(), [&] { ++calls; });
    Frames(10);
    // Destroyed 10 frames into the move, well before its end, so the mode must finish without its
    // target and still release whoever waits for the callback.
    engine::Destroy(enemy->gameObject());
    TimeUntil(calls, 3);
    EXPECT_EQ(calls, 1);
    Frames(30);  // following a destroyed personage is harmless
}

TEST_F(CameraTest, FollowsThePersonagesModeSwitchesOfItsOwnTeamOnly) {
    struct Row {
        InGamePersonage** who;
        PersonageActionModeType mode;
        Type expected;
    };
    const Row rows[] = {{&player, PersonageActionModeType::ThrowAbility, Type::PlayerAiming},
                        {&enemy, PersonageActionModeType::ThrowAbility, Type::EnemyTurn},
                        {&player, PersonageActionModeType::Move, Type::Strategic},
                        {&enemy, PersonageActionModeType::Move, Type::Strategic},
                        {&enemy, PersonageActionModeType::Ability, Type::Strategic},
                        {&player, PersonageActionModeType::Ability, Type::Strategic},
                        {&player, PersonageActionModeType::None, Type::Strategic}};
    for (const auto& r : rows) {
        auto* p = *r.who;
        // The event passes just the personage, so its mode must be set before the event is raised.
        // The team matters for ThrowAbility; the other modes listed lead to Strategic for either
        // team.
        p->Modes()->CurrentMode = r.mode;
        PersonageActionModes::OnSetModePersonage().Invoke(p);
        EXPECT_EQ(controller->CurrentType(), r.expected) << static_cast<int>(r.mode) << " team " << p->TeamId;
    }
}

TEST_F(CameraTest, ThePlayersWalkIsFollowedFromTheOverviewOffset) {
    controller->SwitchMode(Type::Strategic, player->transform(), nullptr);
    Frames(60);
    ExpectNear(Cam()->position(), {2.5f, 38.6f, -12.8f});
    auto* modes = player->Modes();
    // Move mode and an action event with true start the following. The camera then leaves the
    // fixed overview for an offset from the player: (3, 0, -6) + (-1.1, 20.6, -7) = (1.9, 20.6,
    // -13).
    modes->CurrentMode = PersonageActionModeType::Move;
    modes->OnActionEvent.Invoke(true);
    player->transform()->setPosition({3, 0, -6});
    Frames(240);
    ExpectNear(Cam()->position(), Vector3(3, 0, -6) + Vector3(-1.1f, 20.6f, -7), 1e-2f);
    EXPECT_NEAR(Pitch(Cam()->rotation()), 70, 1e-3f);
}

TEST_F(CameraTest, AnAbilityMovesTheViewOverItsPoint) {
    struct Row {
        Type type;
        InGamePersonage** who;
        Vector3 offset;
    };
    const Row rows[] = {{Type::Strategic, &player, {-1.1f, 20.6f, -7}}, {Type::EnemyTurn, &enemy, {-1, 13, -19}}};
    for (const auto& r : rows) {
        auto* p = *r.who;
        p->Modes()->CurrentMode = PersonageActionModeType::None;
        controller->SwitchMode(r.type, p->transform(), nullptr);
        Frames(90);
        const auto rotation = Cam()->rotation();
        // From here the goal is the ability's last position plus the offset, no longer the
        // personage, while the rotation has to stay as it was.
        p->Modes()->CurrentMode = PersonageActionModeType::Ability;
        p->Modes()->OnActionEvent.Invoke(true);
        Frames(90);
        ExpectNear(Cam()->position(), PersonageAbilitiesManager::LastAbilityPosition() + r.offset);
        EXPECT_LT(engine::Angle(Cam()->rotation(), rotation), 1e-3f);
    }
}

TEST_F(CameraTest, TheEnemyTurnCameraLetsGoOfItsPersonageWhenStopped) {
    auto* modes = enemy->Modes();
    const std::size_t hooksBefore = modes->OnActionEvent.Count();
    // Five switches must leave a single hook on the personage, and the switch to Grenade must
    // remove it. A hook left behind would let the enemy's later actions pull the camera away from
    // the shell.
    for (int i = 0; i < 5; ++i) controller->SwitchMode(Type::EnemyTurn, enemy->transform(), nullptr);
    EXPECT_EQ(modes->OnActionEvent.Count(), hooksBefore + 1);
    Frames(90);
    controller->SwitchMode(Type::Grenade, nullptr, nullptr);
    EXPECT_EQ(modes->OnActionEvent.Count(), hooksBefore);
    // The end of the enemy's action under the shell camera moves nothing.
    const Vector3 before = Cam()->position();
    modes->CurrentMode = PersonageActionModeType::Ability;
    modes->OnActionEvent.Invoke(false);
    Frames(90);
    EXPECT_EQ(Cam()->position(), before);
    auto* mode = static_cast<CameraEnemyTurnMode*>(controller->Mode(Type::EnemyTurn));
    EXPECT_EQ(mode->CurrentPhase(), CameraEnemyTurnMode::Phase::None);
}

TEST_F(CameraTest, ATypeWithoutAModeOnlyStopsTheCurrentOne) {
    controller->SwitchMode(Type::Strategic, player->transform(), nullptr);
    Frames(5);
    controller->SwitchMode(Type::None, nullptr, nullptr);
    auto* mode = controller->Mode(Type::Strategic);
    // The stopped mode remains the CurrentMode, so IsActive is what tells a running mode from a
    // stopped one.
    EXPECT_EQ(controller->CurrentMode(), mode);
    EXPECT_FALSE(mode->IsActive());
    const Vector3 before = Cam()->position();
    Frames(60);
    EXPECT_EQ(Cam()->position(), before);
}

}  // namespace
}  // namespace qel::test
