/*
 * Turns a single trauma value into a noisy offset on the camera's local pose. Shake and ShakeAdd
 * raise the trauma on the current instance; ApplyOffset lets it decay, samples the noise and
 * remembers exactly what it added. RemoveOffset uses that memory to restore the pose, so the two
 * must stay exact inverses. Both are registered as frame callbacks while the component is enabled.
 */
#include "battle/camera/CameraShakeAdditive.h"

#include "engine/Random.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace qel {
namespace {
struct ShakeState {
    bool isEnabled = true;
    engine::Ref<CameraShakeAdditive> instance;
};
ShakeState& S() { return engine::Global<ShakeState>(); }

// After the camera modes' late update (components first, then this phase).
constexpr int kApplyOrder = 1000;
// After the window has drawn the frame (order 100 of the render phase).
constexpr int kRemoveOrder = 1000;
}  // namespace

bool CameraShakeAdditive::IsEnabled() { return S().isEnabled; }
void CameraShakeAdditive::SetEnabled(bool on) { S().isEnabled = on; }
CameraShakeAdditive* CameraShakeAdditive::Instance() { return S().instance.get(); }

void CameraShakeAdditive::Shake(float strength01) {
    auto* shaker = Instance();
    if (!IsEnabled() || !shaker) return;
    // A weaker shake changes nothing: with trauma at 0.6, Shake(0.4) leaves 0.6, while
    // ShakeAdd(0.4) would reach the cap of 1.
    shaker->trauma = std::clamp(std::max(shaker->trauma, strength01), 0.0f, 1.0f);
}

void CameraShakeAdditive::ShakeAdd(float add01) {
    auto* shaker = Instance();
    if (!IsEnabled() || !shaker) return;
    shaker->trauma = std::clamp(shaker->trauma + std::max(0.0f, add01), 0.0f, 1.0f);
}

void CameraShakeAdditive::Awake() {
    // The latest shaker to wake takes over as the target of the static calls.
    S().instance = this;
    // A generator of its own: the look of a shake must never move the battle's draws.
    engine::SeededRandom rng(static_cast<std::uint32_t>(creationOrder()));
    // A separate seed per axis, from 0 to 10, makes the axes sample different parts of the noise
    // instead of moving together.
    auto draw = [&] { return static_cast<float>(rng.NextDouble() * 10.0); };
    seedX = draw();
    seedY = draw();
    seedZ = draw();
    seedRx = draw();
    seedRy = draw();
    seedRz = draw();
}

void CameraShakeAdditive::OnEnable() {
    engine::Ref<CameraShakeAdditive> self(this);
    applyHandle_ = engine::FramePhases::Register(engine::FramePhase::LateUpdate, kApplyOrder, [self] {
        if (auto* s = self.get()) s->ApplyOffset();
    });
    removeHandle_ = engine::FramePhases::Register(engine::FramePhase::Render, kRemoveOrder, [self] {
        if (auto* s = self.get()) s->RemoveOffset();
    });
}

void CameraShakeAdditive::OnDisable() {
    engine::FramePhases::Unregister(applyHandle_);
    engine::FramePhases::Unregister(removeHandle_);
    applyHandle_ = removeHandle_ = 0;
    // The render callback is gone by now, so an offset still applied has to be taken off here.
    RemoveOffset();
}

void CameraShakeAdditive::OnDestroy() {
    // An older shaker being destroyed must not clear a newer one that has taken its place.
    if (S().instance.get() == this) S().instance.reset();
}

void CameraShakeAdditive::RemoveOffset() {
    auto* t = transform();
    const bool moved = glm::length(lastPosOffset_) > 0.00001f;
    // The dot product with the identity is 1 or -1 when there is no turn, since q and -q are the
    // same rotation; hence the absolute value.
    const bool turned = std::abs(std::abs(glm::dot(lastRotOffset_, engine::Quaternion(1, 0, 0, 0))) - 1.0f) > 0.000001f;
    if (!moved && !turned) return;
    t->setLocalPosition(t->localPosition() - lastPosOffset_);
    // ApplyOffset multiplies the turn on the right, so its inverse must also go on the right to
    // cancel it.
    t->setLocalRotation(t->localRotation() * glm::inverse(lastRotOffset_));
    lastPosOffset_ = engine::Vector3(0);
    lastRotOffset_ = engine::Quaternion(1, 0, 0, 0);
}

void CameraShakeAdditive::ApplyOffset() {
    if (!IsEnabled()) return;
    // Normally already off since the last frame was drawn; a frame without drawing too.
    RemoveOffset();
    const float step = timescaleIndependent ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // At the default decay of 1.5 per second, full trauma fades out in about 0.67 seconds.
    trauma = std::max(0.0f, trauma - step * decay);
    if (trauma <= 0.0001f) return;
    const float i = response.Evaluate(trauma);
    // Squaring makes small trauma fade softly: with the linear response, 0.5 gives a strength of
    // 0.25.
    const float strength = i * i;
    // The frame's own clock, never read between frames, so a shake looks the same each replay.
    const float t = static_cast<float>(engine::Time::unscaledTime()) * frequency;
    auto n = [t](float seed) { return 2.0f * engine::PerlinNoise(seed, t) - 1.0f; };
    const engine::Vector3 angles =
        engine::Vector3(n(seedRx) * rotAxes.x, n(seedRy) * rotAxes.y, n(seedRz) * rotAxes.z) * strength * maxRot;
    const engine::Quaternion rot = engine::QuaternionFromEuler(angles);
    const engine::Vector3 pos =
        engine::Vector3(n(seedX) * posAxes.x, n(seedY) * posAxes.y, n(seedZ) * posAxes.z) * strength * maxPos;
    auto* tr = transform();
    tr->setLocalPosition(tr->localPosition() + pos);
    tr->setLocalRotation(tr->localRotation() * rot);
    lastPosOffset_ = pos;
    lastRotOffset_ = rot;
}

}  // namespace qel
