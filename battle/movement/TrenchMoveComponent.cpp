#include "battle/movement/TrenchMoveComponent.h"

#include "combat/stats/Characteristics.h"
#include "engine/Log.h"

namespace qel {

float TrenchMoveComponent::DefaultSpeed() const {
    auto* stats = GetComponent<Characteristics>();
    return stats ? stats->GetCharacteristic(MovePointsCharacteristicId) : 0.0f;
}

void TrenchMoveComponent::OnMyTurn() { LeftSpeed = static_cast<int>(DefaultSpeed()); }

void TrenchMoveComponent::RemovePoints(int count) {
    engine::Log::Info("MoveCost:{}", count);
    LeftSpeed -= count;
}

}  // namespace qel
