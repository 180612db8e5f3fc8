// The battle test components in headless battles: the B key, the launcher, the T key of the
// shell in hand, manual turns, the test camera and the cursor sprite.
#include "battle/BattleFlowSupport.h"
#include "battle/LevelBattleSupport.h"
#include "battle/actions/PersonageActionModes.h"
#include "battle/actions/PersonageThrowManager.h"
#include "battle/ragdoll/HittedRagdoll.h"
#include "battle/shells/Shell.h"
#include "devtools/battle/CameraControllerTest.h"
#include "devtools/battle/InterruptionTest.h"
#include "devtools/battle/MouseSprite.h"
#include "devtools/battle/TestThrower.h"
#include "devtools/battle/TestTurnComponent.h"
#include "engine/Find.h"
#include "engine/Motion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Input.h"
#include "engine/ui/UI.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace qel::test {
namespace {
using devtools::CameraControllerTest;
using devtools::TestThrower;
using devtools::TestTurnComponent;
using engine::Input;
using engine::KeyCode;

// The key is down for one frame and up for the next, so each tap costs two frames and a later tap
// of the same key counts as a new press.
void Tap(KeyCode key) {
    Input::PressKey(key);
    engine::Engine::Frame();
    Input::ReleaseKey(key);
    engine::Engine::Frame();
}

// Keeps only shells already thrown whose source is the given object. Passing null selects shells
// without a source, which is how the tests tell the launcher's shells from those thrown by a
// personage.
std::vector<Shell*> ThrownShells(engine::GameObject* source) {
    std::vector<Shell*> out;
    for (auto* s : engine::Find::ObjectsOfType<Shell>())
        if (s->IsThrowed() && s->SourceGO() == source) out.push_back(s);
    return out;
}

using DevLevelBattle = LevelBattle;

TEST_F(DevLevelBattle, BWithoutABattleDoesNothing) {
    // No level at all, then a level whose battle has not started: an empty turn order.
    engine::GameObject::Create("Interruption")->AddComponent<devtools::InterruptionTest>();
    Tap(KeyCode::B);
    LoadLevel(1, 2);
    // Makes sure the loaded level has the component, so that the second tap really reaches
    // something that listens for B.
    ASSERT_NE(engine::Find::ObjectOfType<devtools::InterruptionTest>(), nullptr);
    Tap(KeyCode::B);
    for (auto* ragdoll : engine::Find::ObjectsOfType<HittedRagdoll>(true)) EXPECT_FALSE(ragdoll->IsEnabled());
}

TEST_F(DevLevelBattle, BKnocksTheActingPersonageOverAndNobodyElse) {
    auto* actor = StartBattle(1, 2);
    ASSERT_NE(actor, nullptr);
    Tap(KeyCode::B);
    // Comparing the enabled state with "is the actor" checks both halves at once: the actor's
    // ragdoll is on and everyone else's is off.
    for (auto* p : All()) EXPECT_EQ(p->GetComponent<HittedRagdoll>()->IsEnabled(), p == actor) << p->UniqueId;
}

TEST_F(DevLevelBattle, TFromTheLauncherThreeTimesGivesThreeShellsOfItsOwn) {
    ASSERT_NE(StartBattle(1, 2), nullptr);
    auto* launcher = engine::Find::ObjectOfType<TestThrower>();
    ASSERT_NE(launcher, nullptr);
    ASSERT_FALSE(launcher->shell.IsNone());
    std::vector<Shell*> shells;
    // Every pass must add exactly one shell. The release and the extra frame at the end let the
    // next press count as new.
    for (int i = 0; i < 3; ++i) {
        Input::PressKey(KeyCode::T);
        engine::Engine::Frame();
        auto now = ThrownShells(nullptr);
        ASSERT_EQ(now.size(), shells.size() + 1);
        // Fresh from the launcher, pushed along its forward.
        auto* newest = now.back();
        // The shell taken as newest is the last one found, so this relies on the search returning
        // shells in the order they were made. The half unit leaves room for the movement of the
        // frame that has already run.
        EXPECT_LT(glm::distance(newest->transform()->position(), launcher->transform()->position()), 0.5f);
        // A positive dot product only asks for motion towards the launcher's forward side, so the
        // test does not depend on the exact force.
        EXPECT_GT(glm::dot(newest->RB()->velocity(), launcher->transform()->forward()), 0.0f);
        shells = now;
        Input::ReleaseKey(KeyCode::T);
        engine::Engine::Frame();
    }
    EXPECT_NE(shells[0], shells[1]);
    EXPECT_NE(shells[1], shells[2]);
}

TEST_F(DevLevelBattle, ThrowToTargetLobsAtTheTargetOrLaunchesNothingWithoutAnArc) {
    ASSERT_NE(StartBattle(1, 2), nullptr);
    auto* launcher = engine::Find::ObjectOfType<TestThrower>();
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(launcher->target.get(), nullptr);
    // apexY is a world height, not a rise above the launcher, which is why it is worked out from
    // the launcher's own y.
    launcher->apexY = launcher->transform()->position().y - 1;  // below the start: no arc
    EXPECT_EQ(launcher->ThrowToTarget(), nullptr);
    engine::Engine::Frame();
    EXPECT_TRUE(ThrownShells(nullptr).empty());

    launcher->apexY = 10;
    auto* shell = launcher->ThrowToTarget();
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->IsThrowed());
    EXPECT_GT(shell->RB()->velocity().y, 0.0f);

    // Two more ways to launch nothing: a lob without a target, and a plain throw without a shell
    // prefab.
    launcher->target = nullptr;
    EXPECT_EQ(launcher->ThrowToTarget(), nullptr);
    launcher->SetShell(PrefabRef());
    EXPECT_EQ(launcher->Throw(), nullptr);
}

TEST_F(DevLevelBattle, OnlyTheFirstPlayerPersonagesComponentTakesTheTurnAndALaterOneEndsIt) {
    ASSERT_NE(StartBattle(1, 2), nullptr);
    auto team = InGamePersonagesManager::GetPersonages(0).value();
    ASSERT_GE(team.size(), 2u);
    // Records the turn events of each personage in order. Looking up one that has had no event
    // creates an empty list, so the emptiness checks work for it too.
    std::map<InGamePersonage*, std::vector<std::string>> seen;
    for (auto* p : team) {
        p->OnMyTurnAction.Add(this, [&seen](InGamePersonage* who) { seen[who].push_back("my"); });
        p->OnEndTurnAction.Add(this, [&seen](InGamePersonage* who) { seen[who].push_back("end"); });
    }
    auto* first = team[0]->gameObject()->AddComponent<TestTurnComponent>();
    auto* second = team[1]->gameObject()->AddComponent<TestTurnComponent>();
    // The start is read only once the clock has left 0, so the delay is measured on a running
    // clock.
    ASSERT_TRUE(RunUntil([] { return engine::Time::time() > 0; }, 0.1));
    const double start = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return !seen[team[0]].empty(); }, 3));
    // Time moves in whole frames, so the turn can come slightly off the exact delay; 0.1 s covers
    // that.
    EXPECT_NEAR(engine::Time::time() - start, TestTurnComponent::kStartDelay, 0.1);
    // Both personages carry the component by now, yet only the first one's has taken a turn by
    // itself.
    EXPECT_TRUE(seen[team[1]].empty());
    EXPECT_EQ(TestTurnComponent::PreviousTurner(), team[0]);

    // Cleared so that only the hand-over remains: the previous turner must get "end" and the new
    // one "my", once each.
    seen.clear();
    second->GetTurn();
    EXPECT_EQ(seen[team[0]], (std::vector<std::string>{"end"}));
    EXPECT_EQ(seen[team[1]], (std::vector<std::string>{"my"}));
    EXPECT_EQ(TestTurnComponent::PreviousTurner(), team[1]);
    (void)first;
}

TEST_F(BattleTest, TThrowsTheShellInHandAlongForwardAndUpWithForceTwelve) {
    auto* ground = engine::GameObject::Create("Ground");
    // The box is one unit high and centred at -0.5, which puts its top face at y = 0.
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->setSize({200, 1, 200});
    LevelsManager::setCurrentLevel(0);
    Start(1, 1);
    ASSERT_TRUE(RunUntilTurns(1));
    auto* p = Actor();
    // Held as a Ref and tested again after the frame, before anything is read from the shell.
    engine::Ref<Shell> shell = p->ThrowManager()->CurrentShell();
    ASSERT_TRUE(shell);
    Input::PressKey(KeyCode::T);
    engine::Engine::Frame();
    ASSERT_TRUE(shell);
    EXPECT_TRUE(shell->IsThrowed());
    EXPECT_TRUE(p->Modes()->IsActionNow);
    // Forward and up are added without normalising. For a force F and a mass m that gives F/m
    // along each axis, about 1.414 F/m in total.
    const engine::Vector3 expected = (p->transform()->forward() + p->transform()->up()) *
                                     PersonageThrowManager::kTestThrowForce / shell->RB()->mass();
    EXPECT_LT(glm::distance(shell->RB()->velocity(), expected), 0.05f);
}

TEST_F(BattleTest, TWithoutAShellInHandDoesNothing) {
    LevelsManager::setCurrentLevel(0);
    Start(1, 1);
    ASSERT_TRUE(RunUntilTurns(1));
    auto* p = Actor();
    // Move mode leaves no shell in hand; the assertion below confirms that before the key is
    // tried.
    p->Modes()->SetMode(PersonageActionModeType::Move);
    ASSERT_EQ(p->ThrowManager()->CurrentShell(), nullptr);
    Tap(KeyCode::T);
    EXPECT_TRUE(ThrownShells(p->gameObject()).empty());
    EXPECT_FALSE(p->Modes()->IsActionNow);
}

// Sets up the controller with a camera at (5, 5, 5) and an enemy centre, but no battle. The tests
// raise the mode event themselves with a personage they made and then watch the camera.
class TestCamera : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        camera = engine::GameObject::Create("Camera")->transform();
        camera->setPosition({5, 5, 5});
        center = engine::GameObject::Create("EnemyCenter")->transform();
        test = engine::GameObject::Create("CameraTest")->AddComponent<CameraControllerTest>();
        test->mainCamera = camera;
        test->enemyCenter = center;
    }
    // Only the team and the place are filled in. The controller follows team 0 and ignores team 1.
    InGamePersonage* Personage(int team, const engine::Vector3& at) {
        auto* go = engine::GameObject::Create("Personage");
        go->transform()->setPosition(at);
        auto* p = go->AddComponent<InGamePersonage>();
        p->TeamId = team;
        return p;
    }
    engine::Transform* camera = nullptr;
    engine::Transform* center = nullptr;
    CameraControllerTest* test = nullptr;
};

TEST_F(TestCamera, GlidesWithTheEaseAndEndsExactlyOnTheTargetPose) {
    center->setPosition({2, 0, 20});  // straight ahead: heading 0
    auto* p = Personage(0, {2, 0, 0});
    PersonageActionModes::OnSetModePersonage().Invoke(p);
    const engine::Vector3 start{5, 5, 5}, end = engine::Vector3(2, 0, 0) + test->offset;
    // A quarter of the way in time is s = 3t² - 2t³ = 0.15625 of the way in space.
    for (int i = 0; i < 15; ++i) engine::Engine::Frame();
    // The 15 frames are t = 0.25, so the whole glide takes 60. The ease gives 3 × 0.0625 - 2 ×
    // 0.015625 = 0.15625, and the camera lies at that share of the straight line from start to
    // end.
    EXPECT_LT(glm::distance(camera->position(), glm::mix(start, end, 0.15625f)), 1e-3f);
    // With the first 15 this makes 75 frames, past the end of the glide, so an overshoot would
    // show as well.
    for (int i = 0; i < 60; ++i) engine::Engine::Frame();
    EXPECT_FALSE(test->IsMoving());
    // Compared exactly, without a tolerance: the last step has to land on the target itself, not
    // merely near it.
    EXPECT_EQ(camera->position(), end);
    EXPECT_EQ(camera->rotation(), engine::QuaternionFromEuler({55, 0 - test->rotYOffset, 0}));
}

TEST_F(TestCamera, IgnoresTheEnemyTeamAndAMissingEnemyCentre) {
    // The enemy centre is still set here, so only the team can be the reason for staying still.
    // The second call reverses this, with team 0 and no centre.
    PersonageActionModes::OnSetModePersonage().Invoke(Personage(1, {2, 0, 0}));
    EXPECT_FALSE(test->IsMoving());
    test->enemyCenter = nullptr;
    PersonageActionModes::OnSetModePersonage().Invoke(Personage(0, {2, 0, 0}));
    EXPECT_FALSE(test->IsMoving());
    engine::Engine::Frame();
    EXPECT_EQ(camera->position(), engine::Vector3(5, 5, 5));
}

TEST(TestCameraHeading, FollowsTheCompassFromThePersonageToTheEnemy) {
    struct Row {
        engine::Vector3 enemy;
        float heading;
    };
    // Degrees run clockwise from +z and stay positive, so -x is 270 and not -90. The last two rows
    // put the enemy at heights 7 and -3 and still expect 45 and 315: height plays no part.
    const Row rows[] = {{{0, 0, 10}, 0}, {{10, 0, 0}, 90}, {{0, 0, -10}, 180}, {{-10, 0, 0}, 270},
                        {{10, 7, 10}, 45}, {{-10, -3, 10}, 315}};
    for (const auto& r : rows) EXPECT_NEAR(CameraControllerTest::Heading({0, 0, 0}, r.enemy), r.heading, 1e-3f);
    // The personage's own place counts, not the origin.
    EXPECT_NEAR(CameraControllerTest::Heading({10, 0, 0}, {10, 0, 5}), 0, 1e-3f);
}

// The first three fields after the type set up the scene, while inCanvas is the expected answer.
// It is true for the two screen-space modes and false for a world-space canvas or none.
struct CursorRow {
    const char* name;
    bool withCanvas;
    engine::RenderMode mode;
    bool inCanvas;
};

class CursorSprite : public Fresh, public ::testing::WithParamInterface<CursorRow> {};

TEST_P(CursorSprite, FollowsThePointerTogglesOnRightClickAndSquashesWhilePressed) {
    const auto& r = GetParam();
    auto* cameraGo = engine::GameObject::Create("MainCamera");
    cameraGo->setTag("MainCamera");
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    engine::Transform* parent = nullptr;
    engine::RectTransform* canvasRect = nullptr;
    if (r.withCanvas) {
        auto* canvasGo = engine::CreateUIObject("Canvas");
        auto* canvas = canvasGo->AddComponent<engine::Canvas>();
        canvas->setRenderMode(r.mode);
        canvas->worldCamera = camera;
        canvasRect = engine::RectOf(canvasGo);
        parent = canvasGo->transform();
    }
    // The parent is given before MouseSprite is added, because isInCanvas is checked right after
    // that, with no frame in between.
    auto* go = engine::CreateUIObject("Cursor", parent);
    auto* view = engine::CreateUIObject("View", go->transform());
    auto* sprite = go->AddComponent<devtools::MouseSprite>();
    sprite->view = view;
    EXPECT_EQ(sprite->isInCanvas, r.inCanvas);

    engine::Engine::Frame();  // the canvas lays out
    Input::SetMousePosition({100, 200});
    engine::Engine::Frame();
    EXPECT_FALSE(Input::cursorVisible());
    // The expected place has two sources: the point on the canvas rectangle when in a canvas,
    // otherwise the camera's world point at kDepth.
    engine::Vector3 expected{0, 0, 0};
    if (r.inCanvas)
        ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(canvasRect, {100, 200}, expected));
    else
        expected = camera->ScreenToWorldPoint({100, 200, devtools::MouseSprite::kDepth});
    EXPECT_LT(glm::distance(go->transform()->position(), expected), 1e-3f);

    if (r.inCanvas) {  // outside the canvas's rectangle it stays put
        Input::SetMousePosition({-500, -500});
        engine::Engine::Frame();
        EXPECT_LT(glm::distance(go->transform()->position(), expected), 1e-3f);
    }

    Input::PressMouseButton(1);
    engine::Engine::Frame();
    EXPECT_FALSE(view->activeSelf());
    // Released and pressed again with no frame in between; this must still count as a second click
    // and show the view again.
    Input::ReleaseMouseButton(1);
    Input::PressMouseButton(1);
    engine::Engine::Frame();
    EXPECT_TRUE(view->activeSelf());

    Input::PressMouseButton(0);
    engine::Engine::Frame();
    // Only y is squashed, and only while the left button is down.
    EXPECT_EQ(go->transform()->localScale(), engine::Vector3(1, devtools::MouseSprite::kPressedScaleY, 1));
    Input::ReleaseMouseButton(0);
    engine::Engine::Frame();
    EXPECT_EQ(go->transform()->localScale(), engine::Vector3(1, 1, 1));

    go->SetActive(false);  // the system cursor comes back with the sprite
    EXPECT_TRUE(Input::cursorVisible());
}

// For NoCanvas the render mode is not read, since no canvas is made. The names end up in the test
// names, where gtest accepts no spaces and no duplicates.
INSTANTIATE_TEST_SUITE_P(
    Modes, CursorSprite,
    ::testing::Values(CursorRow{"Overlay", true, engine::RenderMode::ScreenSpaceOverlay, true},
                      CursorRow{"CameraCanvas", true, engine::RenderMode::ScreenSpaceCamera, true},
                      CursorRow{"WorldCanvas", true, engine::RenderMode::WorldSpace, false},
                      CursorRow{"NoCanvas", false, engine::RenderMode::ScreenSpaceOverlay, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qel::test
