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
        go->transform()->setPosition(Vector3(0, 0, -10));
    }
    render::SceneDrawList Build() { return render::BuildSceneDrawList(*cam_, 540, 960); }
    Camera* cam_ = nullptr;
};

TEST_F(SceneDrawListTest, MeshesCarryShapeMaterialAndSkipInactive) {
    Materials::Register({"Hit", Color(1, 0, 0, 1), true});
    auto* a = GameObject::Create("A");
    auto* mr = a->AddComponent<MeshRenderer>();
    mr->shape = PrimitiveType::Sphere;
    mr->material.color = Color(0, 1, 0, 1);
    a->transform()->setPosition(Vector3(2, 0, 0));
    GameObject::Create("B")->AddComponent<MeshRenderer>()->gameObject()->SetActive(false);

    auto dl = Build();
    ASSERT_EQ(dl.meshes.size(), 1u);
    EXPECT_EQ(dl.meshes[0].shape, PrimitiveType::Sphere);
    EXPECT_EQ(dl.meshes[0].color, Color(0, 1, 0, 1));
    EXPECT_TRUE(dl.meshes[0].lit);
    EXPECT_EQ(Vector3(dl.meshes[0].model[3]), Vector3(2, 0, 0));

    mr->SetMaterial("Hit");  // the swap takes the named material whole
    dl = Build();
    EXPECT_EQ(dl.meshes[0].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(dl.meshes[0].lit);
    LogCapture log;
    mr->SetMaterial("NoSuch");
    EXPECT_TRUE(log.Contains("Missing material NoSuch"));
    EXPECT_EQ(mr->material.color, Color::White());
}

TEST_F(SceneDrawListTest, LinesBecomeTwoTrianglesPerSegment) {
    auto* lr = GameObject::Create("Aim")->AddComponent<LineRenderer>();
    lr->SetPositions({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    lr->startColor = Color(1, 1, 1, 1);
    lr->endColor = Color(1, 1, 1, 0);
    auto dl = Build();
    ASSERT_EQ(dl.triangles.size(), 12u);
    EXPECT_EQ(dl.triangles.front().color.a, 1.0f);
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
    EXPECT_EQ(ps->particleCount(), 8);
    Engine::Frame();
    EXPECT_EQ(Build().triangles.size(), 8u * 6u);
    Engine::RunSeconds(1.0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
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
