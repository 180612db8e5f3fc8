/*
 * Moves one marker along the edge of an inner screen rectangle to point at a target that is out of
 * view. Awake caches the camera and measures that rectangle, Init dresses the marker and ties it
 * to a target, and isActive then decides whether UpdatePosition does its work. UpdatePosition
 * projects the target, fades the marker out if the target is in view, and otherwise scales, turns,
 * places and shows it.
 */
#include "battle/markers/TargetLocationItem.h"

#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"
#include "ui/showable/ShowableComponent.h"

#include <algorithm>
#include <cmath>

namespace qel {
namespace {
constexpr float kRadToDeg = 57.29577951308232f;
}

void TargetLocationItem::Awake() {
    mainCamera = engine::Camera::main();
    playerObject.reset();
    SetupPositions();
    // Removing the key before adding it keeps a single handler if Awake runs again. World
    // initialization measures the screen anew.
    WorldManager::OnInitialization().Remove(engine::HandlerKey(this));
    WorldManager::OnInitialization().Add(engine::HandlerKey(this), [this] { SetupPositions(); });
}

void TargetLocationItem::OnDestroy() { WorldManager::OnInitialization().Remove(engine::HandlerKey(this)); }

void TargetLocationItem::SetupPositions() {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    sreenCenter = {w / 2, h / 2, 0};
    screenBounds = {w / 2 * screenBoundsOffset, h / 2 * screenBoundsOffset, 0};
}

void TargetLocationItem::Init(const std::string& id, ::qel::TargetLocationType type, const std::string& icon,
                              engine::GameObject* target, engine::Color iconColor, engine::Color borderColor) {
    itemId = id;
    TargetLocationType = type;
    targetObject = target;
    if (auto* image = iconImage.get()) {
        image->sprite = icon;
        image->color = iconColor;
    }
    if (auto* image = borderImage.get()) image->color = borderColor;
    transform()->setLocalScale({1, 1, 1});
    if (auto* glow = glowImage.get()) {
        engine::Tweens::Kill(glow);
        glow->alpha = 0;
        // The glow may be gone when the first fade ends, so the callback asks the Ref again
        // instead of keeping the raw pointer.
        engine::Ref<engine::CanvasGroup> glowRef(glow);
        engine::DOFade(glow, 1, 0.4f).SetEase(engine::Ease::Linear).OnComplete([glowRef] {
            if (auto* g = glowRef.get()) engine::DOFade(g, 0, 0.25f).SetDelay(0.2f).SetEase(engine::Ease::Linear);
        });
    }
    PunchItem(2);
}

void TargetLocationItem::PunchItem(int loops) {
    if (transform()->childCount() == 0) return;
    auto* first = transform()->GetChild(0);
    // A punch cut short leaves the child at some in-between scale; without the reset the new punch
    // would take that as its resting size.
    engine::Tweens::Kill(first);
    first->setLocalScale({1, 1, 1});
    engine::DOPunchScale(first, engine::Vector3(0.5f), 0.2f, 10, 1)
        .SetEase(engine::Ease::Linear)
        .SetLoops(loops, engine::LoopType::Yoyo);
}

void TargetLocationItem::SetActive() {
    if (isActive) return;
    if (auto* s = showable.get()) s->Show();
    isActive = true;
}

void TargetLocationItem::SetUnactive() {
    FadeOut();
    isActive = false;
}

void TargetLocationItem::FadeOut() {
    // UpdatePosition calls this on every pass while the target is in view, so a marker already
    // hidden must not start another hide.
    if (auto* s = showable.get(); s && s->IsShow()) s->Hide(nullptr, FadeOutDuration);
}

engine::Camera* TargetLocationItem::GetMainCamera() const {
    if (auto* camera = mainCamera.get()) return camera;
    if (auto* camera = engine::Camera::main()) return camera;
    engine::Log::Error("TargetLocationItem => GetMainCamera = null. Can't get Camera.main");
    return nullptr;
}

float TargetLocationItem::GetDistance() const {
    auto* target = targetObject.get();
    if (!target) {
        engine::Log::Error("{} => target object is destroyed", itemId);
        return 0;
    }
    // Nothing sets the player object yet; without it there is nothing to measure from.
    auto* player = playerObject.get();
    if (!player) {
        engine::Log::Error("{} => no player object to measure the distance from", itemId);
        return 0;
    }
    return glm::length(target->transform()->position() - player->transform()->position());
}

bool TargetLocationItem::IsVisibleInCamera(float screenOffset) const {
    auto* camera = GetMainCamera();
    auto* target = targetObject.get();
    if (!camera || !target) return false;
    const engine::Vector3 v = camera->WorldToViewportPoint(target->transform()->position());
    // A point behind the camera can still project inside 0 to 1, so z has to be checked too. An
    // offset of 0.1 accepts x and y strictly between 0.1 and 0.9.
    return v.x > screenOffset && v.x < 1 - screenOffset && v.y > screenOffset && v.y < 1 - screenOffset && v.z > 0;
}

void TargetLocationItem::UpdatePosition() {
    auto* target = targetObject.get();
    if (!isActive || !target) return;
    if (IsVisibleInCamera(0)) {
        // The marker stays active while faded, so it comes back by itself once the target leaves
        // the view.
        FadeOut();
        return;
    }
    auto* camera = GetMainCamera();
    if (!camera) return;
    const engine::Vector3 p = camera->WorldToScreenPoint(target->transform()->position());
    // Full size up to 10 units away, 0.7 from 13 on.
    const float s = std::clamp(2 - GetDistance() / 10, 0.7f, 1.0f);
    // At 12 units the factor is 2 - 1.2 = 0.8.
    transform()->setLocalScale(engine::Vector3(s));

    engine::Vector2 r{p.x - sreenCenter.x, p.y - sreenCenter.y};
    // A point behind the camera projects mirrored through the centre; without the flip the marker
    // would sit on the opposite side.
    if (p.z < 0) r = -r;
    const float a = std::atan2(r.y, r.x);
    // Where the ray from the centre along r leaves the inner rectangle. Scaling r onto the
    // nearer edge gives that point without the tangent, which flips sign for a point
    // straight above or below (r.x of 0) and would put the marker on the opposite edge.
    float x = 0, y = -screenBounds.y;
    // A zero component gives infinity, so that axis cannot win the minimum below. With both zero
    // there is no direction, and the marker keeps the default spot at the bottom edge.
    const float sx = r.x != 0 ? screenBounds.x / std::abs(r.x) : INFINITY;
    const float sy = r.y != 0 ? screenBounds.y / std::abs(r.y) : INFINITY;
    if (std::isfinite(sx) || std::isfinite(sy)) {
        // For r of (1680, 300) and bounds of (840, 472.5), sx is 0.5 and sy 1.575, so k is 0.5 and
        // the marker lands at (840, 150) on the right edge.
        const float k = std::min(sx, sy);
        x = r.x * k;
        y = r.y * k;
    }
    // The 90 degrees come off because the arrow points up when unrotated: a target straight above
    // has an angle of 90 and needs no turn, one to the right has 0 and turns by -90.
    if (auto* arrow = rotateImage.get())
        arrow->transform()->setLocalRotation(engine::QuaternionFromEuler({0, 0, a * kRadToDeg - 90}));
    // The icon stays upright whatever way the arrow points.
    if (auto* icon = iconImage.get()) icon->transform()->setRotation(engine::Quaternion(1, 0, 0, 0));
    auto* shown = showable.get();
    engine::Transform* part = shown ? shown->transform() : transform();
    part->setPosition(sreenCenter + engine::Vector3(x, y, 0));
    if (shown && !shown->IsShow()) shown->Show();
}

}  // namespace qel
