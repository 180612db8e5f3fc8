/*
 * Checks the camera's conversions between world, viewport and screen space, and the choice of the
 * main camera. The projection tests fix the screen size before they convert points, because the
 * results depend on its height and aspect, and then take their camera from MakeCamera. The last
 * two tests leave projection aside and follow Camera::main and allCameras while cameras are
 * disabled, deactivated, moved to the persistent scene or destroyed.
 */
#include "engine/World.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Screen.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

class CameraMaths : public qel::test::Fresh {
protected:
    Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
        auto* go = GameObject::Create(name);
        go->setTag(tag);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraMaths, WorldToScreenAndBackRoundTripsForBothProjections) {
    Screen::SetSize(540, 960);
    Camera* cam = MakeCamera("Cam");
    cam->transform()->setPosition(Vector3(1, 6, -12));
    cam->transform()->LookAt(Vector3(0, 1, 0));
    const Vector3 points[] = {{0, 1, 0}, {3, 0, 2}, {-4, 2.5f, -1}, {0.5f, -1, 8}};
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        for (const Vector3& p : points) {
            Vector3 s = cam->WorldToScreenPoint(p);
            // The z of the screen point is the depth, so it has to be handed back with x and y; a
            // pixel alone would fix only a ray.
            Vector3 back = cam->ScreenToWorldPoint(s);
            EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << "ortho " << ortho;
            // The ray through that pixel passes through the point, at the reported depth.
            Ray r = cam->ScreenPointToRay(s);
            Vector3 toP = p - r.origin;
            // The cross product is zero when the two vectors are parallel, which also holds for a
            // point behind the origin; the dot product below rules that out.
            EXPECT_NEAR(glm::length(glm::cross(r.direction, toP)), 0.0f, 1e-3f);
            EXPECT_GT(glm::dot(r.direction, toP), 0.0f);
        }
    }
}

TEST_F(CameraMaths, ScreenCentreLooksAlongForwardAndPointsBehindHaveNegativeDepth) {
    Screen::SetSize(540, 960);
    Camera* cam = MakeCamera("Cam");
    cam->transform()->setPosition(Vector3(0, 0, -10));
    Vector3 centre = cam->WorldToScreenPoint(Vector3(0, 0, 0));
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // Up in the world is up on screen (origin bottom left), right is right.
    EXPECT_GT(cam->WorldToScreenPoint(Vector3(0, 1, 0)).y, 480.0f);
    EXPECT_GT(cam->WorldToScreenPoint(Vector3(1, 0, 0)).x, 270.0f);
    EXPECT_LT(cam->WorldToViewportPoint(Vector3(0, 0, -20)).z, 0.0f);
    Ray r = cam->ScreenPointToRay(Vector3(270, 480, 0));
    EXPECT_NEAR(glm::distance(r.direction, Vector3(0, 0, 1)), 0.0f, 1e-5f);
    // The ray starts on the near plane, not at the camera, so its origin is nearClipPlane in front
    // of z = -10.
    EXPECT_NEAR(r.origin.z, -10.0f + cam->nearClipPlane, 1e-4f);
}

TEST_F(CameraMaths, VerticalFieldOfViewSpansTheScreenHeight) {
    Screen::SetSize(1000, 500);
    Camera* cam = MakeCamera("Cam");
    cam->fieldOfView = 90;
    // At distance 1 a 90 degree view is 2 units tall: y = 1 lands on the top edge.
    EXPECT_NEAR(cam->WorldToViewportPoint(Vector3(0, 1, 1)).y, 1.0f, 1e-4f);
    // The screen is twice as wide as tall, so at distance 1 the half width is 2 and x = 2 lands on
    // the right edge.
    EXPECT_NEAR(cam->WorldToViewportPoint(Vector3(2, 0, 1)).x, 1.0f, 1e-4f);  // aspect 2
}

TEST_F(CameraMaths, MainCameraIsTheEnabledTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("First");
    Camera* tagged = MakeCamera("Tagged", "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // Deactivating the object takes its camera out of the choice just as disabling the component
    // does, so no candidate is left.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraMaths, MainCameraKeepsSceneOrderAndForgetsDestroyedCameras) {
    Camera* older = MakeCamera("Older");
    Camera* kept = MakeCamera("Kept");
    // The persistent scene comes first in a scene walk, whenever its camera was made.
    kept->gameObject()->DontDestroyOnLoad();
    EXPECT_EQ(Camera::main(), kept);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{kept, older}));
    Destroy(kept->gameObject());
    // A destroyed camera stops being main at once, before any frame has run; the full list is read
    // after the next frame.
    EXPECT_EQ(Camera::main(), older);
    Engine::Frame();
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{older});
    Destroy(older);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
