/*
 * Checks the small moving and drawn parts of a battle scene by building them on simple objects,
 * stepping frames or physics by hand, and reading back poses, flags and trail points. The door
 * tests share a pair of empty door transforms and choose their own frame lengths, so that a swing
 * can be read at the exact end of each stage. The other tests build what they need themselves.
 * Order matters throughout: a change of position or state is mostly followed by a frame before its
 * effect is read, and where no frame is run the effect has to be immediate.
 */
#include "battle/props/AlwaysLookAtCamera.h"
#include "battle/props/HitPointView.h"
#include "battle/props/Rotate360Component.h"
#include "battle/props/SaloonDoor_Configurable.h"
#include "battle/props/SaloonDoorsDT.h"
#include "battle/props/ScaleByHeight.h"
#include "battle/props/SceneLightingEnvironmentSettings.h"
#include "battle/props/TrailFix.h"
#include "battle/templates/BuffTemplates.h"
#include "battle/templates/ShellTemplates.h"
#include "engine/Templates.h"
#include "engine/physics/Rigidbody.h"
#include "engine/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/platform/Camera.h"
#include "engine/render/Renderers.h"
#include "physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qel::test {
namespace {
using engine::Vector3;

// Turns a reading from 0 to 360 into a signed angle, so 285 becomes -75 and can be compared with a
// swing to the other side. It takes off one full turn at most.
float Wrap(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
// The door's turn about up from its rest pose, in degrees.
float Yaw(engine::Transform* t) { return Wrap(engine::EulerFromQuaternion(t->localRotation()).y); }

class DoorsTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        auto* go = engine::GameObject::Create("Doors");
        left = engine::GameObject::Create("Left", go->transform())->transform();
        right = engine::GameObject::Create("Right", go->transform())->transform();
        doors = go->AddComponent<SaloonDoorsDT>();
        doors->leftDoor = left;
        doors->rightDoor = right;
        engine::Engine::Frame();
    }
    // Frames of exactly `seconds` in steps no longer than the frame cap.
    static void Advance(double seconds) {
        // The small tolerance keeps the rounding left by the subtractions from adding a tiny extra
        // frame. For example, 0.35 s runs as 0.25 and then 0.10.
        while (seconds > 1e-9) {
            const double step = std::min(seconds, 0.25);
            engine::Time::SetFrameDuration(step);
            engine::Engine::Frame();
            seconds -= step;
        }
    }
    SaloonDoorsDT* doors = nullptr;
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
};

TEST_F(DoorsTest, OpenHoldSwingThroughAndRestOnTheirTimes) {
    doors->OpenFor(Vector3(0, 0, 2));  // in front
    struct Row {
        double after;
        float left;
    };
    // 0.18 open, 0.05 hold, 0.35 through, 0.315 back, 0.2835 to rest.
    const Row rows[] = {{0.18, 75}, {0.05, 75}, {0.35, -26.25f}, {0.315, 14.4375f}, {0.2835, 0}};
    // The rows run on from one another, 1.1785 s in all. After the hold the door passes to -0.35
    // of 75, which is -26.25, then to -0.55 of that, which is 14.4375, and then rests. Each of the
    // last two stages takes 0.9 of the time of the one before. The right door mirrors the left.
    for (const auto& r : rows) {
        Advance(r.after);
        EXPECT_NEAR(Yaw(left), r.left, 0.05f) << r.after;
        EXPECT_NEAR(Yaw(right), -r.left, 0.05f) << r.after;
    }
}

TEST_F(DoorsTest, FrontAndBackPassersSwingThemOppositeWays) {
    struct Row {
        Vector3 passer;
        float left;
    };
    // The sign of z picks the direction; the second passer's sideways offset of 0.5 must not
    // change it.
    const Row rows[] = {{{0, 0, 3}, 75}, {{0.5f, 0, -3}, -75}};
    for (const auto& r : rows) {
        // Longer than a whole swing of 1.1785 s, so the second passer finds the doors at rest and
        // out of their cooldown.
        Advance(1.5);
        doors->OpenFor(r.passer);
        Advance(0.18);
        EXPECT_NEAR(Yaw(left), r.left, 0.05f);
        EXPECT_NEAR(Yaw(right), -r.left, 0.05f);
    }
}

TEST_F(DoorsTest, TwoPassersWithinTheCooldownOpenThemOnce) {
    doors->OpenFor(Vector3(0, 0, 2));
    Advance(0.5);
    doors->OpenFor(Vector3(0, 0, -2));  // ignored: the swing goes on
    Advance(0.18);
    // At 0.68 s the first swing is on its way back from -26.25, well above -70. Had the second
    // call been taken, the door would now stand at -75.
    EXPECT_GT(Yaw(left), -75 + 5);
    Advance(0.5);
    // This call comes 1.18 s after the first, when the cooldown is over and the first swing has
    // ended.
    doors->OpenFor(Vector3(0, 0, -2));
    Advance(0.18);
    EXPECT_NEAR(Yaw(left), -75, 0.05f);
}

TEST_F(DoorsTest, NoBouncesCloseWithoutSwingingThrough) {
    doors->springBounces = 0;
    doors->OpenFor(Vector3(0, 0, 2));
    // Short frames sample the whole second, so a brief dip past the closed pose shows in lowest;
    // reading the final angle alone would miss it.
    engine::Time::SetFrameDuration(1.0 / 120);
    float lowest = 1e9f;
    for (int i = 0; i < 120; ++i) {
        engine::Engine::Frame();
        lowest = std::min(lowest, Yaw(left));
    }
    EXPECT_GE(lowest, -1e-3f);
    EXPECT_NEAR(Yaw(left), 0, 1e-3f);
}

TEST_F(DoorsTest, WithoutBothDoorsItWarnsAndSwitchesOff) {
    auto* go = engine::GameObject::Create("Broken");
    go->AddComponent<SaloonDoorsDT>()->leftDoor = left;
    // Already off before any frame has run.
    EXPECT_FALSE(go->GetComponent<SaloonDoorsDT>()->enabled());
    doors->collider = engine::GameObject::Create("Trigger")->AddComponent<engine::BoxCollider>();
    // The trigger outlives the loss of one door and goes off with the second.
    doors->OnDoorDestroy();
    EXPECT_TRUE(doors->collider->enabled());
    doors->OnDoorDestroy();
    EXPECT_FALSE(doors->collider->enabled());
}

class PropsTest : public Fresh {};

TEST_F(PropsTest, ScaleFollowsTheHeight) {
    struct Row {
        float y, scale;
    };
    // The rows lie on 1 + y / 5: a height of 2.5 gives 1.5, and -5 brings the scale down to 0. The
    // fixed x of 3 and z of 1 must have no part in it.
    const Row rows[] = {{0, 1}, {5, 2}, {-5, 0}, {2.5f, 1.5f}};
    auto* go = engine::GameObject::Create("Label");
    go->AddComponent<ScaleByHeight>();
    for (const auto& r : rows) {
        go->transform()->setPosition({3, r.y, 1});
        engine::Engine::Frame();
        EXPECT_FLOAT_EQ(go->transform()->localScale().x, r.scale) << r.y;
        EXPECT_FLOAT_EQ(go->transform()->localScale().z, r.scale) << r.y;
    }
}

TEST_F(PropsTest, TheHitPointMarksTheForwardHitOrGoesFarAway) {
    // Centred at z 10 and 2 deep, so its near face is at z 9, where the marker is expected.
    StaticBox({0, 0, 10}, {4, 4, 2});
    engine::GameObject* marker = nullptr;
    engine::GameObject* go = nullptr;
    {
        engine::BuildScope scope;  // fields set before it wakes, as a template's are
        marker = engine::GameObject::Create("Marker");
        go = engine::GameObject::Create("Aim");
        marker->transform()->SetParent(go->transform());
        go->AddComponent<HitPointView>()->targetView = marker;
    }
    // The marker began as a child of the aim and has been let go, so turning the aim does not
    // carry it along.
    EXPECT_EQ(marker->transform()->parent(), nullptr);
    engine::Time::SetFrameDuration(0.05);
    engine::Engine::Frame();
    engine::Engine::Frame();
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_NEAR(glm::length(marker->transform()->position() - Vector3(0, 0, 9)), 0, 1e-3f);
    // Half a turn points the aim away from the box. A miss moves the marker to NoHit, while
    // switching the component off hides it.
    go->transform()->setEulerAngles({0, 180, 0});
    engine::Engine::Frame();
    EXPECT_EQ(marker->transform()->position(), HitPointView::NoHit);
    go->GetComponent<HitPointView>()->setEnabled(false);
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(PropsTest, TheSpinnerTurnsPastFullCirclesAndStopsWhenSwitchedOff) {
    auto* go = engine::GameObject::Create("Pickup");
    auto* spin = go->AddComponent<Rotate360Component>();
    // Works as the seconds for one turn, so a larger value spins more slowly: 1 s gives 180
    // degrees, and 2.5 s gives 450, read as 90.
    spin->rotationSpeed = 2;
    engine::Time::SetFrameDuration(0.05);
    for (int i = 0; i < 20; ++i) engine::Engine::Frame();  // 1 s: half a turn
    // Half a turn may read as 180 or -180, hence the absolute value. One frame turns 9 degrees, so
    // the tolerance of 3 does not let a frame be lost or added.
    EXPECT_NEAR(std::abs(Wrap(engine::EulerFromQuaternion(go->transform()->localRotation()).y)), 180, 3);
    for (int i = 0; i < 30; ++i) engine::Engine::Frame();  // 2.5 s: a turn and a quarter
    EXPECT_NEAR(Wrap(engine::EulerFromQuaternion(go->transform()->localRotation()).y), 90, 3);
    spin->setEnabled(false);
    const auto held = go->transform()->localRotation();
    for (int i = 0; i < 10; ++i) engine::Engine::Frame();
    EXPECT_EQ(go->transform()->localRotation(), held);
    spin->setEnabled(true);  // back from the rest pose
    // No frame is run first: switching on has to reset the pose by itself.
    EXPECT_NEAR(Wrap(engine::EulerFromQuaternion(go->transform()->localRotation()).y), 0, 1e-3f);
}

TEST_F(PropsTest, BillboardsFaceTheCameraAndTheLightFollowsTheScene) {
    auto* cam = engine::GameObject::Create("Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->setPosition({4, 9, -6});
    cam->transform()->LookAt({0, 0, 0});
    auto* label = engine::GameObject::Create("Label");
    label->AddComponent<AlwaysLookAtCamera>();
    engine::Engine::Frame();
    // The label takes the camera's own orientation rather than pointing at its position. Forward
    // alone would leave it free to roll about the line of sight, so up is compared too.
    EXPECT_LT(glm::length(label->transform()->forward() - cam->transform()->forward()), 1e-4f);
    EXPECT_LT(glm::length(label->transform()->up() - cam->transform()->up()), 1e-4f);

    auto* light = engine::GameObject::Create("Light")->AddComponent<SceneLightingEnvironmentSettings>();
    light->sceneLightihgSettings.skyColor = engine::Color(0.2f, 0.4f, 0.9f, 1);
    light->sceneLightihgSettings.groundColor = engine::Color(0.3f, 0.2f, 0.1f, 1);
    // Raised by hand in place of a real scene load. The colours have to be set before it, as they
    // are read back straight after.
    engine::SceneManager::sceneLoaded().Invoke(engine::Scene{});
    EXPECT_EQ(engine::RenderSettings::ambientSkyColor(), engine::Color(0.2f, 0.4f, 0.9f, 1));
    EXPECT_EQ(engine::RenderSettings::ambientEquatorColor(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(engine::RenderSettings::ambientGroundColor(), engine::Color(0.3f, 0.2f, 0.1f, 1));
}

TEST_F(PropsTest, AReusedTrailIsClearedJustAfterItComesBack) {
    auto* go = engine::GameObject::Create("Shell");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    auto* fix = go->AddComponent<TrailFix>();
    // Lays a trail from x 0 to 4, far below the 40 that separates old points from new ones.
    for (int i = 0; i < 5; ++i) {
        go->transform()->setPosition({static_cast<float>(i), 0, 0});
        engine::Engine::Frame();
    }
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(fix->needsClear);
    // The move comes after the switch-on but before the next frame, so the clearing has to wait
    // for that frame to leave nothing at the old place.
    go->transform()->setPosition({50, 0, 0});
    engine::Engine::Frame();
    EXPECT_FALSE(fix->needsClear);
    for (const auto& p : trail->points()) EXPECT_GT(p.position.x, 40);
}

// The battle's own templates: the aim pickup's name faces the camera however it is turned,
// and a trench-fire spark switched on somewhere else draws no streak from where it was.
TEST_F(PropsTest, TheBattleTemplatesLabelFacesTheCameraAndTheSparkTrailStartsClean) {
    BuffTemplates::Register();
    ShellTemplates::Register();
    auto* cam = engine::GameObject::Create("Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->setPosition({-3, 10, -8});
    cam->transform()->LookAt({0, 0, 0});

    auto* buff = engine::Templates::Instantiate(BuffTemplates::kAimBuff);
    ASSERT_NE(buff, nullptr);
    // The label is a child of the turned pickup, so it has to cancel this turn to face as the
    // camera does.
    buff->transform()->setEulerAngles({0, 135, 0});
    auto* label = buff->GetComponentInChildren<engine::TextMesh>(true);
    ASSERT_NE(label, nullptr);
    engine::Engine::Frame();
    EXPECT_LT(glm::length(label->transform()->forward() - cam->transform()->forward()), 1e-4f);

    auto* spark = engine::Templates::Instantiate(ShellTemplates::kTrenchFireSpark);
    ASSERT_NE(spark, nullptr);
    auto* body = spark->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Keeps physics from moving the spark, so its trail comes from the positions set here.
    body->setIsKinematic(true);
    auto* trail = spark->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    for (int i = 0; i < 5; ++i) {
        spark->transform()->setPosition({static_cast<float>(i), 1, 0});
        engine::Engine::Frame();
    }
    // Without a trail to begin with, the loop at the end would prove nothing.
    ASSERT_FALSE(trail->points().empty());
    spark->SetActive(false);
    // Moved while switched off, unlike the reused trail above, which moves after it comes back.
    spark->transform()->setPosition({60, 1, 0});
    spark->SetActive(true);
    engine::Engine::Frame();
    engine::Engine::Frame();
    for (const auto& p : trail->points()) EXPECT_GT(p.position.x, 50);
}

TEST_F(PropsTest, TheSprungDoorSwingsWithinItsLimitAboutUpAndComesBack) {
    auto* frameBox = StaticBox({0, 1, 0}, {0.2f, 2, 0.2f});
    auto* frame = frameBox->gameObject()->AddComponent<engine::Rigidbody>();
    frame->setIsKinematic(true);
    auto* door = DynamicBox({0.6f, 1, 0}, {1, 1.8f, 0.05f}, 1, "door");
    // With no gravity, the push and the joint alone decide the motion.
    door->setUseGravity(false);
    auto* swing = door->gameObject()->AddComponent<SaloonDoor_Configurable>();
    swing->frame = frame;
    // The frame is set first, and the joint looked up below is there once this has run.
    swing->Setup();
    auto* joint = door->GetComponent<engine::ConfigurableJoint>();
    ASSERT_NE(joint, nullptr);
    const Vector3 hinge = door->transform()->TransformPoint(joint->anchor());
    // The door spans x 0.1 to 1.1, so the hinge sits 0.005 inside its inner edge.
    EXPECT_NEAR(hinge.x, 0.105f, 1e-4f);
    Steps(1);
    // Pushes at the outer edge, about 1 from the hinge, so that the impulse turns the door instead
    // of just shoving it.
    door->AddForceAtPosition({0, 0, 6}, {1.1f, 1, 0}, engine::ForceMode::Impulse);
    float widest = 0;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        widest = std::max(widest, std::abs(Wrap(engine::EulerFromQuaternion(door->rotation()).y)));
        // Held at the hinge, turning about up only.
        EXPECT_LT(glm::length(door->transform()->TransformPoint(joint->anchor()) - hinge), 0.05f) << i;
        EXPECT_LT(std::abs(door->angularVelocity().x) + std::abs(door->angularVelocity().z), 0.05f) << i;
    }
    // More than 20 proves that the push really swung the door; the limit of 95 is given 2 degrees
    // of slack, and ending within 5 of closed shows that it came back.
    EXPECT_GT(widest, 20);
    EXPECT_LE(widest, 95 + 2);
    EXPECT_LT(std::abs(Wrap(engine::EulerFromQuaternion(door->rotation()).y)), 5);
}

}  // namespace
}  // namespace qel::test
