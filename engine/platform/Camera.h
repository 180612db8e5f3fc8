#pragma once
// The camera: projection, clear colour and the screen/world conversions the game uses
// for taps and overhead views. The maths needs no window, so headless runs use it too;
// screen points are pixels of engine::Screen with the origin at the bottom left.
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/platform/Ray.h"

#include <glm/glm.hpp>

namespace engine {

class Camera : public Component {
public:
    // Every camera is kept in a small registry from construction to destruction, so the
    // lookups below walk the cameras alone, not every object of the loaded scenes.
    Camera();
    ~Camera() override;

    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    // Half the vertical extent of the view, for orthographic cameras.
    float orthographicSize = 5.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Lower depth draws first; the main camera is not chosen by it.
    float depth = 0.0f;

    // The enabled camera tagged "MainCamera", else the first enabled camera (scenes in load
    // order, then creation order); none when there is none.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Camera space looks down -Z (the world is left-handed, the camera looks along its forward).
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 ViewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

    // x, y in pixels; z the distance in front of the camera in world units.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // x, y in 0..1 over the view; z as above.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the pixel.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // The same, for an explicit view size (pixels), so tests need no screen.
    glm::mat4 ProjectionFor(float aspectRatio) const;
    Vector3 WorldToViewportPoint(const Vector3& world, float aspectRatio) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport, float aspectRatio) const;
    Ray ViewportPointToRay(const Vector3& viewport, float aspectRatio) const;
};

}  // namespace engine
