/*
 * Sends the unit walking to a goal, polls the distance on the half-second tick and closes the walk
 * through Finish, whether it arrived or was stopped. While started, the unit counts as being in an
 * action animation and its animator has IsAction set; Finish undoes both.
 */
#include "combat/units/behaviour/GoToPositionUnitBattleBehaviourAction.h"

#include "combat/animation/AnimatorHolder.h"
#include "combat/units/BattleUnitBase.h"
#include "combat/units/MoveBase.h"
#include "combat/units/behaviour/UnitBattleBehaviour.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/registry/CacheComponents.h"
#include "core/registry/ObjectRegistry.h"
#include "engine/Log.h"

namespace qel {

namespace {
void SetIsAction(BattleUnitBase* unit, bool on) {
    auto* holder = unit ? CacheComponents::GetCachedComponent<AnimatorHolder>(unit->gameObject()) : nullptr;
    if (auto* a = holder ? holder->Animator() : nullptr) a->SetBool("IsAction", on);
}
}  // namespace

GoToPositionUnitBattleBehaviourAction::~GoToPositionUnitBattleBehaviourAction() {
    // The tick handler captures a raw pointer to this action, so it must be gone before the memory
    // is.
    FrameUpdateEvent::OnHalfSecondTick.Remove(this);
}

engine::GameObject* GoToPositionUnitBattleBehaviourAction::TargetObject() {
    // The object found is kept for the run and cleared in Finish, so the next run looks it up
    // again. A non-empty id takes precedence over positionTransform.
    if (tempTransform_) return tempTransform_.get();
    if (transformById.empty()) tempTransform_ = positionTransform;
    else tempTransform_ = ObjectRegistry::GetObject<engine::GameObject>(transformById);
    return tempTransform_.get();
}

void GoToPositionUnitBattleBehaviourAction::DoAction() {
    if (isStarted_) {
        engine::Log::Error("Something wrong");
        return;
    }
    success_ = false;
    auto* unit = Behaviour() ? Behaviour()->BattleUnit() : nullptr;
    if (!move_ && unit) move_ = CacheComponents::GetCachedComponent<MoveBase>(unit->gameObject());
    auto* move = move_.get();
    if (!move || !unit) {
        engine::Log::Error("Move is null");
        Complete(false);
        return;
    }
    if (unit->IsActionAnimationNow()) {
        engine::Log::Error("Something wrong");
        Complete(false);
        return;
    }
    isStarted_ = true;
    unit->OnStartActionAnimation();
    SetIsAction(unit, true);
    if (auto* target = TargetObject()) move->MoveTo(target->transform(), transformCanUpdate, {0, 0, 0});
    else move->MoveTo(position);
    FrameUpdateEvent::OnHalfSecondTick.Add(this, [this] { CheckPosition(); });
}

void GoToPositionUnitBattleBehaviourAction::CheckPosition() {
    auto* move = move_.get();
    if (!isStarted_ || !move) return;
    auto* target = TargetObject();
    // The goal is read anew at each check, so arrival is judged against where the object stands
    // now; without an object the fixed point is used.
    const engine::Vector3 goal = target ? target->transform()->position() : position;
    if (glm::distance(move->transform()->position(), goal) >= ARRIVE_DISTANCE) return;
    success_ = true;
    Finish(true);
}

void GoToPositionUnitBattleBehaviourAction::Finish(bool report) {
    if (!isStarted_) return;
    FrameUpdateEvent::OnHalfSecondTick.Remove(this);
    // Cleared early, so a nested call caused by the steps below returns at once.
    isStarted_ = false;
    if (auto* move = move_.get()) move->Stop();
    auto* unit = Behaviour() ? Behaviour()->BattleUnit() : nullptr;
    // Needs the cached target, so it comes before the reset below. A walk to a plain point has no
    // heading to take over.
    if (rotateOnComplete && success_ && unit)
        if (auto* target = tempTransform_.get())
            unit->transform()->setRotation(
                engine::QuaternionFromEuler({0, engine::EulerFromQuaternion(target->transform()->rotation()).y, 0}));
    tempTransform_ = nullptr;
    SetIsAction(unit, false);
    if (unit) unit->OnStopActionAnimation();
    // Reported last, because completion may start the next action, and another walk refuses to
    // start while an action animation is on.
    if (report) Complete(success_);
}

void GoToPositionUnitBattleBehaviourAction::StopAction() {
    // Marks the walk as failed so that Finish skips the turn; nothing is reported, as the
    // behaviour itself is stopping it.
    success_ = false;
    Finish(false);
}

void GoToPositionUnitBattleBehaviourAction::OnBehaviourDestroyed() { FrameUpdateEvent::OnHalfSecondTick.Remove(this); }

}  // namespace qel
