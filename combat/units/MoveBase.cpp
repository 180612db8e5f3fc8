/*
 * Keeps the bookkeeping of a mover: the moving flag, the follow offset and the subscription to
 * stat changes. A subclass such as NavMeshMove does the walking and calls these versions from its
 * overrides; without that call IsMoveNow would be wrong.
 */
#include "combat/units/MoveBase.h"

#include "combat/animation/AnimatorHolder.h"
#include "combat/stats/Characteristics.h"
#include "core/registry/CacheComponents.h"

#include <algorithm>

namespace qel {

void MoveBase::Awake() {
    auto* stats = CacheComponents::GetCachedComponent<Characteristics>(gameObject());
    // Kept so that OnDestroy removes the handler from the same object it was added to, while Speed
    // looks the stats up afresh.
    stats_ = stats;
    if (stats)
        stats->OnUpdate.Add(this, [this](const std::vector<int>& ids) {
            if (std::find(ids.begin(), ids.end(), CHARACTERISTIC_ID) != ids.end()) OnSpeedChange();
        });
}

void MoveBase::OnDestroy() {
    if (auto* stats = stats_.get()) stats->OnUpdate.Remove(this);
}

float MoveBase::Speed() const {
    auto* stats = CacheComponents::GetCachedComponent<Characteristics>(gameObject());
    return stats ? stats->GetCharacteristic(CHARACTERISTIC_ID) : 0;
}

void MoveBase::MoveTo(const engine::Vector3& /*position*/) { isMoveNow_ = true; }

void MoveBase::MoveTo(engine::Transform* /*target*/, bool /*updatePosition*/, const engine::Vector3& offset) {
    targetOffset_ = offset;
    isMoveNow_ = true;
}

void MoveBase::Stop() { isMoveNow_ = false; }

void MoveBase::SetAnimatorBool(AnimatorHolder* holder, const char* name, bool value) {
    if (auto* animator = holder ? holder->Animator() : nullptr) animator->SetBool(name, value);
}

}  // namespace qel
