/*
 * Keeps a registry of the cameras alive in this run and converts points between world, viewport
 * and screen space. Lookups filter and sort the registry afresh on each call, so nothing has to be
 * updated when a scene loads or a camera is disabled. The conversions rest on the versions with an
 * explicit aspect: the shorter overloads supply the aspect of the current Screen size, and the
 * screen versions go through viewport space. Depth is positive in front of the camera.
 */
#include "engine/platform/Camera.h"

#include "engine/SceneManager.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "engine/platform/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {

struct CameraRegistry {
    std::vector<Camera*> cameras;  // construction order
};
CameraRegistry& Registry() { return Global<CameraRegistry>(); }

// The enabled cameras of the loaded scenes in the order a scene walk meets them: scenes in
// load order, then objects by creation, then components by creation.
std::vector<Camera*> EnabledInSceneOrder() {
    const std::vector<int> scenes = detail::SceneHandlesInLoadOrder();
    // Position of the camera's scene in load order, or scenes.size() when its handle is not
    // listed.
    auto sceneRank = [&](const Camera* c) {
        const int handle = c->gameObject()->scene().handle;
        return static_cast<std::size_t>(std::find(scenes.begin(), scenes.end(), handle) - scenes.begin());
    };
    std::vector<Camera*> live;
    for (Camera* c : Registry().cameras) {
        const GameObject* go = c->gameObject();
        // Comes before sceneRank, which reads the scene through gameObject() and would dereference
        // a null one.
        if (!go || go->destroyPending() || c->destroyPending() || !c->isActiveAndEnabled()) continue;
        if (sceneRank(c) == scenes.size()) continue;  // its scene is no longer loaded
        live.push_back(c);
    }
    if (live.size() < 2) return live;
    // The registry is in construction order, which can differ from scene order, hence the three
    // keys: scene rank, object id, component order.
    std::stable_sort(live.begin(), live.end(), [&](const Camera* a, const Camera* b) {
        const std::size_t ra = sceneRank(a), rb = sceneRank(b);
        if (ra != rb) return ra < rb;
        const auto ia = a->gameObject()->instanceId(), ib = b->gameObject()->instanceId();
        if (ia != ib) return ia < ib;
        return a->creationOrder() < b->creationOrder();
    });
    return live;
}

}  // namespace

Camera::Camera() { Registry().cameras.push_back(this); }

Camera::~Camera() {
    // After a reset the registry is a fresh one that never held this camera.
    auto& cams = Registry().cameras;
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

Camera* Camera::main() {
    const std::vector<Camera*> live = EnabledInSceneOrder();
    for (Camera* c : live)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return live.empty() ? nullptr : live.front();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = EnabledInSceneOrder();
    // Equal depths keep the scene order, as the sort is stable.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// At least one pixel, so aspect() and the screen conversions never divide by zero.
int Camera::pixelWidth() const { return std::max(1, Screen::width()); }
int Camera::pixelHeight() const { return std::max(1, Screen::height()); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // Flip Z so that the camera's forward becomes -Z of a right-handed view space.
    return glm::scale(glm::mat4(1.0f), Vector3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionFor(float a) const {
    // A zero near plane or two equal planes would give a degenerate matrix, hence the small
    // floors.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize;
        // Size 5 at aspect 2 covers -10..10 across and -5..5 up.
        return glm::ortho(-h * a, h * a, -h, h, n, f);
    }
    float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    return glm::perspective(glm::radians(fov), a, n, f);
}

glm::mat4 Camera::projectionMatrix() const { return ProjectionFor(aspect()); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world, float a) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionFor(a) * view;
    // Points level with the eye have a perspective w near zero, and the floor avoids dividing by
    // it. Clearly negative values, from behind the camera, stay negative.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Clip range -1..1 becomes 0..1, and z is negated because view space looks down -Z.
    return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp, float a) const {
    float nx = vp.x * 2.0f - 1.0f;
    float ny = vp.y * 2.0f - 1.0f;
    Vector3 local;
    if (orthographic) {
        local = Vector3(nx * orthographicSize * a, ny * orthographicSize, vp.z);
    } else {
        // Half the view's height at distance 1. At 90 degrees t is 1, so viewport (1, 0.5) with
        // aspect 2 and z 10 gives local (20, 0, 10).
        float t = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
        local = Vector3(nx * t * a * vp.z, ny * t * vp.z, vp.z);
    }
    // Camera-local axes: x right, y up, z forward.
    const Transform* tr = transform();
    return tr->position() + tr->rotation() * local;
}

Ray Camera::ViewportPointToRay(const Vector3& vp, float a) const {
    float n = std::max(nearClipPlane, 1e-4f);
    Vector3 nearP = ViewportToWorldPoint(Vector3(vp.x, vp.y, n), a);
    // Orthographic rays are parallel; perspective ones fan out from the eye, and the floor on n
    // keeps the near point apart from it.
    if (orthographic) return Ray(nearP, transform()->forward());
    return Ray(nearP, nearP - transform()->position());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const { return WorldToViewportPoint(world, aspect()); }
Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const { return ViewportToWorldPoint(vp, aspect()); }
Ray Camera::ViewportPointToRay(const Vector3& vp) const { return ViewportPointToRay(vp, aspect()); }

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return Vector3(s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z);
}
Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return Vector3(v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z);
}
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
