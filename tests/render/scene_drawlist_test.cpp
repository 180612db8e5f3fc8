/*
 * Builds draw lists from small scenes and checks what the renderer would be given: meshes, line
 * and particle triangles, text labels and outline rims. The tests set up objects, call
 * BuildSceneDrawList with a camera and a pixel size, and read the returned list; after a change to
 * the scene they build again. The first fixture keeps one camera at z = -10 for a 540 x 960
 * picture, while the outline tests make their own camera and run once for each row of a table. The
 * ambient test needs no list and asks RenderSettings directly.
 */
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/SceneDraw.h"
#include "engine/platform/Screen.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

class SceneDrawListTest : public qel::test::Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        auto* go = GameObject::Create("Cam");
        go->setTag("MainCamera");
        cam_ = go->AddComponent<Camera>();
        // With no rotation the camera looks along +z, so the world origin is 10 in front of it and
        // falls on the centre of the picture.
        go->transform()->setPosition(Vector3(0, 0, -10));
    }
    // A list describes the scene at the time of the call; one built earlier does not follow later
    // changes, so the tests call this again.
    render::SceneDrawList Build() { return render::BuildSceneDrawList(*cam_, 540, 960); }
    Camera* cam_ = nullptr;
};

TEST_F(SceneDrawListTest, MeshesCarryShapeMaterialAndSkipInactive) {
    // The last value makes the material unlit, which is why lit turns false after the swap below.
    Materials::Register({"Hit", Color(1, 0, 0, 1), true});
    auto* a = GameObject::Create("A");
    auto* mr = a->AddComponent<MeshRenderer>();
    mr->shape = PrimitiveType::Sphere;
    mr->material.color = Color(0, 1, 0, 1);
    a->transform()->setPosition(Vector3(2, 0, 0));
    // B has a renderer like A but is inactive, so the list must hold one mesh, not two.
    GameObject::Create("B")->AddComponent<MeshRenderer>()->gameObject()->SetActive(false);

    auto dl = Build();
    ASSERT_EQ(dl.meshes.size(), 1u);
    EXPECT_EQ(dl.meshes[0].shape, PrimitiveType::Sphere);
    EXPECT_EQ(dl.meshes[0].color, Color(0, 1, 0, 1));
    EXPECT_TRUE(dl.meshes[0].lit);
    // The matrix is column-major, so column 3 holds the position.
    EXPECT_EQ(Vector3(dl.meshes[0].model[3]), Vector3(2, 0, 0));

    mr->SetMaterial("Hit");  // the swap takes the named material whole
    dl = Build();
    EXPECT_EQ(dl.meshes[0].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(dl.meshes[0].lit);
    LogCapture log;
    mr->SetMaterial("NoSuch");
    EXPECT_TRUE(log.Contains("Missing material NoSuch"));
    // An unknown name does not leave the previous red in place: the material falls back to white
    // and the log tells which name was missing.
    EXPECT_EQ(mr->material.color, Color::White());
}

TEST_F(SceneDrawListTest, LinesBecomeTwoTrianglesPerSegment) {
    auto* lr = GameObject::Create("Aim")->AddComponent<LineRenderer>();
    lr->SetPositions({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    lr->startColor = Color(1, 1, 1, 1);
    lr->endColor = Color(1, 1, 1, 0);
    auto dl = Build();
    // Three points give two segments, and two triangles of three vertices for each make 2 x 2 x 3
    // = 12.
    ASSERT_EQ(dl.triangles.size(), 12u);
    EXPECT_EQ(dl.triangles.front().color.a, 1.0f);
    // Vertices 6 to 11 belong to the second segment, and vertex 8 sits at its end, where alpha has
    // run from 1 down to 0.
    EXPECT_EQ(dl.triangles[8].color.a, 0.0f);  // the far end fades out
}

TEST_F(SceneDrawListTest, ParticleBurstPlaysForItsDurationThenStops) {
    ParticleSystem* ps = nullptr;
    {
        BuildScope scope;  // as a template sets its fields before the effect wakes
        ps = GameObject::Create("Boom")->AddComponent<ParticleSystem>();
        ps->duration = 0.5f;
        ps->startLifetime = 0.3f;
        ps->burstCount = 8;
    }
    EXPECT_TRUE(ps->isPlaying());  // plays on awake
    // The burst comes with waking, so all 8 particles exist before a frame has run.
    EXPECT_EQ(ps->particleCount(), 8);
    Engine::Frame();
    // A particle is drawn as two triangles, hence 6 vertices for each of the 8. One frame is short
    // against the lifetime of 0.3 s, so none has expired yet.
    EXPECT_EQ(Build().triangles.size(), 8u * 6u);
    // One second outlasts the 0.5 s of playing and the 0.3 s a particle lives, even for one born
    // at the very end.
    Engine::RunSeconds(1.0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    // Passing true clears the live particles too, so the next list has no triangles although no
    // frame has run since.
    ps->Stop(true);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(Build().triangles.empty());
}

TEST_F(SceneDrawListTest, WorldTextIsPlacedWhereTheCameraSeesIt) {
    auto* go = GameObject::Create("Damage");
    auto* tm = go->AddComponent<TextMesh>();
    tm->text = "-25";
    tm->textColor = Color(1, 0.2f, 0.2f, 1);
    auto dl = Build();
    ASSERT_EQ(dl.labels.size(), 1u);
    EXPECT_NEAR(dl.labels[0].screen.x, 270.0f, 1e-3f);
    EXPECT_NEAR(dl.labels[0].screen.y, 480.0f, 1e-3f);
    EXPECT_GT(dl.labels[0].pixelHeight, 0.0f);
    go->transform()->setPosition(Vector3(0, 0, -20));  // behind the camera
    // A point behind the camera still projects to some x and y, so the label has to be left out by
    // its depth or it would show up mirrored on screen.
    EXPECT_TRUE(Build().labels.empty());
}

TEST_F(SceneDrawListTest, AmbientBlendsSkyEquatorGround) {
    RenderSettings::setAmbientSkyColor(Color(0, 0, 1, 1));
    RenderSettings::setAmbientEquatorColor(Color(0, 1, 0, 1));
    RenderSettings::setAmbientGroundColor(Color(1, 0, 0, 1));
    EXPECT_EQ(RenderSettings::AmbientFor(Vector3(0, 1, 0)), Color(0, 0, 1, 1));
    EXPECT_EQ(RenderSettings::AmbientFor(Vector3(1, 0, 0)), Color(0, 1, 0, 1));
    EXPECT_EQ(RenderSettings::AmbientFor(Vector3(0, -1, 0)), Color(1, 0, 0, 1));
}

}  // namespace

namespace {
using namespace engine;

struct OutlineRow {
    const char* name;
    Outline::Mode mode;
    bool enabled;
    bool childActive;
    std::size_t rims;        // outline items listed
    std::size_t meshes;      // meshes drawn
    render::OutlineItem::Depth depth;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OutlineRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const OutlineRow& row, std::ostream* os) { *os << row.name; }

class OutlineDrawListTest : public qel::test::Fresh, public ::testing::WithParamInterface<OutlineRow> {};

// A unit of a body (box 1 x 2 x 1, 10 in front of the camera) and a hat under it.
TEST_P(OutlineDrawListTest, RimsGrowEachMeshOfTheObjectByTheWidthInPixels) {
    const OutlineRow& row = GetParam();
    auto* camGo = GameObject::Create("Cam");
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 90;
    camGo->transform()->setPosition(Vector3(0, 0, -10));
    auto* unit = GameObject::Create("Unit");
    unit->AddComponent<MeshRenderer>()->size = Vector3(1, 2, 1);
    auto* hat = GameObject::Create("Hat", unit->transform());
    hat->transform()->setLocalPosition(Vector3(0, 1.2f, 0));
    hat->AddComponent<MeshRenderer>()->shape = PrimitiveType::Sphere;
    hat->SetActive(row.childActive);
    // A third mesh that is not under the unit: it must be drawn in every row and never get a rim.
    GameObject::Create("Other")->AddComponent<MeshRenderer>();
    // One component on the unit also covers the meshes below it, so body and hat give two rims. In
    // OutlineOnly mode those two meshes are left out, and 3 - 2 = 1 remains.
    auto* outline = unit->AddComponent<Outline>();
    outline->mode = row.mode;
    outline->width = 5;
    outline->color = Color(1, 0.8f, 0, 1);
    outline->setEnabled(row.enabled);

    const auto dl = render::BuildSceneDrawList(*cam, 1000, 1000);
    ASSERT_EQ(dl.outlines.size(), row.rims);
    EXPECT_EQ(dl.meshes.size(), row.meshes);
    // The switched-off row has no rim to look at, and front() on an empty vector is undefined. The
    // depth in that row is therefore not compared.
    if (row.rims == 0) return;
    const auto& body = dl.outlines.front();
    EXPECT_EQ(body.depth, row.depth);
    EXPECT_EQ(body.color, Color(1, 0.8f, 0, 1));
    // At 10 away a 90 degree view 1000 pixels tall spans 20 units: 5 pixels are 0.1.
    EXPECT_NEAR(glm::length(Vector3(body.hull[0])), 1.2f, 1e-4f);
    // The length of a column is the size along that axis. The rim adds 0.1 on both sides, so 2
    // becomes 2.2, while the model matrix keeps the plain 2.
    EXPECT_NEAR(glm::length(Vector3(body.hull[1])), 2.2f, 1e-4f);
    EXPECT_NEAR(glm::length(Vector3(body.model[1])), 2.0f, 1e-4f);
    // The hull grows about the centre of the mesh, so both matrices share one position.
    EXPECT_EQ(Vector3(body.hull[3]), Vector3(body.model[3]));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OutlineDrawListTest,
    ::testing::Values(
        OutlineRow{"Visible", Outline::Mode::OutlineVisible, true, true, 2, 3, render::OutlineItem::Depth::Visible},
        OutlineRow{"Hidden", Outline::Mode::OutlineHidden, true, true, 2, 3, render::OutlineItem::Depth::Hidden},
        OutlineRow{"All", Outline::Mode::OutlineAll, true, true, 2, 3, render::OutlineItem::Depth::Always},
        OutlineRow{"OnlyLeavesTheMeshesOut", Outline::Mode::OutlineOnly, true, true, 2, 1, render::OutlineItem::Depth::Always},
        OutlineRow{"InactiveChildHasNoRim", Outline::Mode::OutlineVisible, true, false, 1, 2, render::OutlineItem::Depth::Visible},
        OutlineRow{"SwitchedOff", Outline::Mode::OutlineOnly, false, true, 0, 3, render::OutlineItem::Depth::Always}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
