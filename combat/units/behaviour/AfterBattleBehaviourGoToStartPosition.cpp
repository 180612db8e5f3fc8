/*
 * Remembers a unit's starting pose, walks it back there after a fight and can report once when it
 * strays too far. The distance watch runs on the second tick and the walk on Update; both measure
 * from the same stored position.
 */
#include "combat/units/behaviour/AfterBattleBehaviourGoToStartPosition.h"

#include "combat/units/MoveBase.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/registry/CacheComponents.h"
#include "engine/tween/Tween.h"

#include <cmath>

namespace qel {

void AfterBattleBehaviourGoToStartPosition::Awake() {
    move_ = CacheComponents::GetCachedComponent<MoveBase>(gameObject());
    UpdateStartPosition();
}

bool AfterBattleBehaviourGoToStartPosition::IsFarAwayFromStartPosition() const {
    return glm::distance(transform()->position(), startPosition_) > maxDistanceFromStartPosition;
}

void AfterBattleBehaviourGoToStartPosition::UpdateStartPosition() {
    startPosition_ = transform()->position();
    engine::Vector3 e = engine::EulerFromQuaternion(transform()->rotation());
    // fmod keeps the sign of its input, so negatives are lifted by one turn: -450 becomes -90,
    // then 270.
    for (int i = 0; i < 3; ++i) {
        e[i] = std::fmod(e[i], 360.0f);
        if (e[i] < 0) e[i] += 360.0f;
    }
    startRotation_ = e;
}

void AfterBattleBehaviourGoToStartPosition::StartCheckDistanceFromStartPoint(std::function<void()> callback) {
    onMaxDistanceDestination_ = std::move(callback);
    // Removing first keeps a repeated call from subscribing twice.
    FrameUpdateEvent::OnSecondTick.Remove(this);
    FrameUpdateEvent::OnSecondTick.Add(this, [this] { OnSecondTick(); });
    needCheckPosition_ = true;
}

void AfterBattleBehaviourGoToStartPosition::OnSecondTick() {
    if (!needCheckPosition_ || !IsFarAwayFromStartPosition()) return;
    // The watch is ended before the callback runs, so the callback may arm a new one; the local
    // copy keeps the running function alive if it does.
    FrameUpdateEvent::OnSecondTick.Remove(this);
    needCheckPosition_ = false;
    if (auto callback = onMaxDistanceDestination_) callback();
}

void AfterBattleBehaviourGoToStartPosition::StartWork() {
    auto* move = move_.get();
    if (!move || isWork_) return;
    move->MoveTo(startPosition_);
    isWork_ = true;
    OnStartWork.Invoke();
}

void AfterBattleBehaviourGoToStartPosition::StopWork() {
    // The watch ends even when no walk is under way, hence before the early return.
    needCheckPosition_ = false;
    FrameUpdateEvent::OnSecondTick.Remove(this);
    if (!move_ || !isWork_) return;
    isWork_ = false;
    if (auto* move = move_.get()) move->Stop();
    OnEndWork.Invoke();
}

void AfterBattleBehaviourGoToStartPosition::Update() {
    auto* move = move_.get();
    if (!isWork_ || !move) return;
    // If something else halted the mover, the walk is ordered again.
    if (!move->IsMoveNow()) move->MoveTo(startPosition_);
    if (glm::distance(transform()->position(), startPosition_) > ARRIVE_DISTANCE) return;
    // The mover is stopped before the tweens take over the transform, so OnEndWork comes as the
    // final alignment starts, not when it ends.
    StopWork();
    engine::DORotate(transform(), startRotation_, ALIGN_TIME);
    engine::DOMove(transform(), startPosition_, ALIGN_TIME);
}

void AfterBattleBehaviourGoToStartPosition::OnDestroy() { FrameUpdateEvent::OnSecondTick.Remove(this); }

}  // namespace qel
