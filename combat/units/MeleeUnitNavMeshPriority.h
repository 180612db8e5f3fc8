#pragma once
// Gives an attacking melee unit precedence in the agents' mutual avoidance: priority 49
// while it attacks, 50 otherwise (the lower value wins; walking personages use 51 and 50).
#include "combat/units/MeleUnit.h"

namespace engine {
class NavMeshAgent;
}

namespace qel {

class MeleeUnitNavMeshPriority : public engine::Component {
public:
    static constexpr int ATTACK_PRIORITY = 49;
    static constexpr int DEFAULT_PRIORITY = 50;

    // Set on the template.
    engine::Ref<MeleUnit> unitBase;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qel
