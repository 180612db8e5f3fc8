/*
 * Checks where a projector's mark ends up in the scene's draw list and when it is left out. A test
 * places projectors with Mark, collects the list through Build as seen by cam_, and reads its
 * decals and triangles. The parameterised suite puts a box below the projector: within reach the
 * mark takes the surface's place and normal, otherwise it stays at the projector facing up.
 */
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/SceneDraw.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {
using namespace engine;

class DecalProjectorTest : public qel::test::Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        auto* go = GameObject::Create("Cam");
        cam_ = go->AddComponent<Camera>();
        go->transform()->setPosition({0, 5, -10});
    }
    DecalProjector* Mark(const Vector3& at) {
        auto* go = GameObject::Create("Mark");
        go->transform()->setPosition(at);
        auto* dp = go->AddComponent<DecalProjector>();
        dp->size = {2, 1, 0.5f};
        // The alpha of 0.8 times the fade factor of 0.5 gives the 0.4 that the surface test
        // expects.
        dp->color = Color(1, 0, 0, 0.8f);
        dp->fadeFactor = 0.5f;
        return dp;
    }
    render::SceneDrawList Build() { return render::BuildSceneDrawList(*cam_, 540, 960); }
    Camera* cam_ = nullptr;
};

struct SurfaceRow {
    const char* name;
    float height;   // of the projector above the box's top at y = 1
    bool tilted;    // the box turned 30 degrees about z
    bool onSurface;
};

class DecalSurface : public DecalProjectorTest, public ::testing::WithParamInterface<SurfaceRow> {};

TEST_P(DecalSurface, LiesOnTheSurfaceWithinReachBelowElseAtTheProjector) {
    const auto row = GetParam();
    auto* box = GameObject::Create("Box");
    box->AddComponent<BoxCollider>()->setSize({6, 2, 6});
    if (row.tilted) box->transform()->setRotation(glm::angleAxis(glm::radians(30.0f), Vector3(0, 0, 1)));
    // Comes after the box is sized and turned and before the casts, so that they meet its current
    // pose.
    Physics::SyncTransforms();
    // On the slope the box's top above the origin lies at 1 / cos 30 = 1.155, so the projector at
    // 1.2 hovers about 0.045 over it.
    auto* dp = Mark({0, 1 + row.height, 0});
    auto dl = Build();
    ASSERT_EQ(dl.decals.size(), 1u) << row.name;
    const auto& d = dl.decals.front();
    EXPECT_NEAR(d.color.a, 0.4f, 1e-5) << row.name;
    EXPECT_EQ(d.size, Vector2(2, 1));
    const Vector3 expectedNormal = row.tilted ? glm::angleAxis(glm::radians(30.0f), Vector3(0, 0, 1)) * Vector3(0, 1, 0)
                                              : Vector3(0, 1, 0);
    if (row.onSurface) {
        EXPECT_NEAR(glm::distance(d.normal, expectedNormal), 0, 1e-3) << row.name;
        RaycastHit hit;
        // Starts 0.1 out along the normal and casts back. A hit at 0.11 puts the mark's centre
        // 0.01 above the surface.
        ASSERT_TRUE(Physics::Raycast(d.center + d.normal * 0.1f, -d.normal, hit, 1));
        EXPECT_NEAR(hit.distance, 0.11f, 1e-3) << row.name;  // a hair above the surface
    } else {
        EXPECT_EQ(d.center, dp->transform()->position()) << row.name;
        EXPECT_EQ(d.normal, Vector3(0, 1, 0)) << row.name;
    }
    // Drawn as a quad: two triangles in the mark's colour.
    ASSERT_GE(dl.triangles.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dl.triangles[static_cast<std::size_t>(i)].color, d.color);
}

// The row names hold spaces, which test names may not, so they are streamed into the failure
// messages instead.
INSTANTIATE_TEST_SUITE_P(Rows, DecalSurface,
                         ::testing::Values(SurfaceRow{"resting on it", 0.0f, false, true},
                                           SurfaceRow{"within reach", 0.3f, false, true},
                                           SurfaceRow{"on a slope", 0.2f, true, true},
                                           SurfaceRow{"out of reach", 2.0f, false, false}));

TEST_F(DecalProjectorTest, FadedOutOrDisabledItDrawsNothing) {
    // There is no surface here, yet an active mark would still be drawn at its projector, so the
    // empty lists come from the zero fade and the disabled component.
    auto* faded = Mark({0, 0, 0});
    faded->fadeFactor = 0;
    Mark({1, 0, 0})->setEnabled(false);
    auto dl = Build();
    EXPECT_TRUE(dl.decals.empty());
    EXPECT_TRUE(dl.triangles.empty());
}

}  // namespace
