/*
 * Stops a moving unit and raises the start and end events in one call.
 */
#include "combat/units/behaviour/AfterBattleBehaviourStop.h"

#include "combat/units/MoveBase.h"
#include "core/registry/CacheComponents.h"

namespace qel {

void AfterBattleBehaviourStop::StartWork() {
    if (isWork_) return;
    isWork_ = true;
    OnStartWork.Invoke();
    auto* move = CacheComponents::GetCachedComponent<MoveBase>(gameObject());
    if (move && move->IsMoveNow()) move->Stop();
    // If an OnStartWork listener has already called StopWork, this call returns early and
    // OnEndWork isn't raised twice.
    StopWork();
}

void AfterBattleBehaviourStop::StopWork() {
    if (!isWork_) return;
    isWork_ = false;
    OnEndWork.Invoke();
}

}  // namespace qel
