/*
 * Places and colours the visuals of a pull. The sprite, the line and the label sit on one plane at
 * camera depth dragHeight: world points are projected to the screen and back onto that plane, and
 * the finger is read live from the input. They also copy the camera's rotation, so they stay flat
 * to the screen. The range circle and its arrow are placed separately, from the drag start and the
 * throw direction. Show and Hide switch the objects on and off, while the update methods fill in
 * position and content.
 */
#include "battle/slingshot/SlingshotDragView.h"

#include "battle/hud/HUDComponent.h"
#include "battle/slingshot/SlingshotCamera.h"
#include "engine/World.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qel {
namespace {
constexpr float kLabelOffset = 0.75f;
constexpr float kCircleHeight = 3;
}  // namespace

void SlingshotDragView::Awake() { mainCamera_ = SlingshotCamera(); }

// Const methods use this, so the cached reference is mutable. It can still return null, and
// callers check for that.
engine::Camera* SlingshotDragView::MainCamera() const {
    // The scene may make its camera after the view; taken on first use then.
    if (!mainCamera_) mainCamera_ = SlingshotCamera();
    return mainCamera_.get();
}

bool SlingshotDragView::DrawDragRadiusSwitch() {
    auto* hud = HUDComponent::Instance();
    return hud && hud->DrawDragRadius;
}

engine::Vector3 SlingshotDragView::WorldToScreenProjected(const engine::Vector3& worldPos, float distance) const {
    auto* camera = MainCamera();
    if (!camera) return worldPos;
    engine::Vector3 screen = camera->WorldToScreenPoint(worldPos);
    // Only the depth is replaced. Projecting back with the same x and y slides the point along its
    // line of sight, so it looks unmoved to the player.
    screen.z = distance;
    return camera->ScreenToWorldPoint(screen);
}

engine::Vector3 SlingshotDragView::ScreenToWorldAtDistance(const engine::Vector3& screenPos, float distance) const {
    auto* camera = MainCamera();
    if (!camera) return screenPos;
    // The z of screenPos is dropped; distance alone sets the depth.
    return camera->ScreenToWorldPoint(engine::Vector3(screenPos.x, screenPos.y, distance));
}

engine::Vector3 SlingshotDragView::LivePointerAtDragDepth() const {
    return ScreenToWorldAtDistance(engine::Input::mousePosition(), dragHeight);
}

void SlingshotDragView::UpdateDragSprite(const engine::Vector3& throwPoint, const engine::Vector3& /*mousePos*/) {
    auto* sprite = dragSprite.get();
    auto* camera = MainCamera();
    if (!sprite || !camera) return;
    const engine::Vector3 pointer = LivePointerAtDragDepth();
    const engine::Vector3 anchor = WorldToScreenProjected(throwPoint, dragHeight);
    sprite->transform()->setPosition(pointer);
    // Both ends lie on the same depth plane, so this is the stretch as seen on screen, in world
    // units at that depth.
    sprite->size.x = glm::length(anchor - pointer);
    sprite->transform()->setRotation(camera->transform()->rotation());
}

void SlingshotDragView::UpdateDragLine(const engine::Vector3& dragStartPos, const engine::Vector3& /*mousePosition*/) {
    auto* line = dragLineRenderer.get();
    auto* camera = MainCamera();
    if (!line || !camera) return;
    line->setPositionCount(2);
    line->SetPosition(0, WorldToScreenProjected(dragStartPos, dragHeight));
    line->SetPosition(1, LivePointerAtDragDepth());
    line->transform()->setRotation(camera->transform()->rotation());
}

// Each half of the range has its own blend: 0.25 is halfway from green to yellow and 0.75 halfway
// from yellow to red. Both halves give yellow at 0.5, so the colour does not jump. Values outside
// 0..1 clamp to pure green or red.
engine::Color SlingshotDragView::DistanceColor(float power) {
    if (power <= 0.5f) return engine::Color::Lerp(kGreen, kYellow, std::clamp(2 * power, 0.0f, 1.0f));
    return engine::Color::Lerp(kYellow, kRed, std::clamp(2 * (power - 0.5f), 0.0f, 1.0f));
}

void SlingshotDragView::UpdateLineRenderDistanceColor(float power) {
    if (auto* renderer = lineRendererMaterial.get()) renderer->SetColor(DistanceColor(power));
}

// A distance of 10 gives 10.9 x 2 = 21.8, shown as 22. The result is rounded up, so 0 already
// shows as 2.
int SlingshotDragView::DistanceFeet(float distance) { return static_cast<int>(std::ceil((distance + 0.9f) * 2)); }

void SlingshotDragView::PlaceLabel(engine::TextMesh* text, const engine::Vector3& anchor) const {
    auto* camera = MainCamera();
    // The label is switched on before the camera check, so without a camera it shows its new text
    // at its old place.
    text->gameObject()->SetActive(true);
    if (!camera) return;
    auto* view = camera->transform();
    // The offset follows the camera's axes, which keeps the label up and to the right of the
    // anchor on screen however the camera is turned.
    text->transform()->setPosition(WorldToScreenProjected(anchor, dragHeight) + kLabelOffset * view->right() +
                                   kLabelOffset * view->up());
    text->transform()->setRotation(view->rotation());
}

void SlingshotDragView::UpdateDistanceText(const engine::Vector3& startDragPos, float distance) {
    auto* text = powerText.get();
    if (!text) return;
    text->text = fmt::format("{0} ft", DistanceFeet(distance));
    PlaceLabel(text, startDragPos);
}

// Writes to the same label as UpdateDistanceText, so whichever runs last decides what is shown.
void SlingshotDragView::UpdatePowerText(const engine::Vector3& throwPoint, int power) {
    auto* text = powerText.get();
    if (!text) return;
    text->text = fmt::format("{0}%", power);
    PlaceLabel(text, throwPoint);
}

void SlingshotDragView::ShowDragRadius(const engine::Vector3& dragStartPos, float distance, const engine::Vector3& throwDirection,
                                       bool showDragRadius) {
    auto* circle = circleSprite.get();
    if (!circle) return;
    // Either the HUD switch or the caller's flag is enough to show the circle. When both are off,
    // the arrow is left as it was.
    if (!DrawDragRadiusSwitch() && !showDragRadius) {
        circle->gameObject()->SetActive(false);
        return;
    }
    circle->gameObject()->SetActive(true);
    circle->setPosition({dragStartPos.x, kCircleHeight, dragStartPos.z});
    const float scale = distance * 0.5f;
    circle->setLocalScale({scale, scale, scale});
    auto* arrow = arrowSprite.get();
    if (!arrow) return;
    float dx = throwDirection.x, dz = throwDirection.z;
    const float flat = std::hypot(dx, dz);
    // A throw with no horizontal part has no heading; zeroing it puts the arrow at its parent's
    // origin instead of dividing by nearly zero.
    if (flat <= 1e-5f) {
        dx = dz = 0;
    } else {
        dx /= flat;
        dz /= flat;
    }
    // World x and z become local x and y, because the arrow moves in its parent's own plane.
    arrow->setLocalPosition({dx * arrowRadius, dz * arrowRadius, 0});
    // The 90 degrees make world +Z the unrotated heading: a throw along +Z gives 90 - 90 = 0, and
    // one along +X gives -90.
    const float degrees = glm::degrees(std::atan2(dz, dx)) - 90;
    arrow->setLocalRotation(glm::angleAxis(glm::radians(degrees), engine::Vector3(0, 0, 1)));
}

void SlingshotDragView::Show() {
    if (auto* sprite = dragSprite.get(); sprite && !sprite->gameObject()->activeSelf()) sprite->gameObject()->SetActive(true);
    if (auto* line = dragLineRenderer.get(); line && !line->enabled()) line->setEnabled(true);
    if (auto* text = powerText.get(); text && !text->gameObject()->activeSelf()) text->gameObject()->SetActive(true);
    // Only the HUD switch counts here; a circle wanted through the caller's flag is turned on by
    // ShowDragRadius.
    if (auto* circle = circleSprite.get(); circle && !circle->gameObject()->activeSelf() && DrawDragRadiusSwitch())
        circle->gameObject()->SetActive(true);
}

void SlingshotDragView::Hide() {
    if (auto* sprite = dragSprite.get()) sprite->gameObject()->SetActive(false);
    if (auto* line = dragLineRenderer.get()) line->setEnabled(false);
    if (auto* text = powerText.get()) text->gameObject()->SetActive(false);
    if (auto* circle = circleSprite.get()) circle->gameObject()->SetActive(false);
}

}  // namespace qel
