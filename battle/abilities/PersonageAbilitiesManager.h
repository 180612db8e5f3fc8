#pragma once
// The one pending ability use of the acting personage: it highlights the possible targets,
// takes the player's tap on one (or the AI's choice), casts the spell or builds the shelter,
// and ends the turn once the ability is done. Taps look a little around the pointer, so
// small targets are easy to hit.
#include "engine/Object.h"
#include "engine/physics/Physics.h"

#include <functional>
#include <vector>

namespace engine {
class Camera;
}

namespace qel {

class IAbilityTarget;
class InGamePersonage;
class TrenchPoint;
struct InGameAbilityData;

class PersonageAbilitiesManager {
public:
    static constexpr float TapRayOffset = 0.6f;
    static constexpr float BuildCompleteDelay = 1.5f;

    // For the player the targets are highlighted and returned; for the AI nothing is shown.
    static std::vector<IAbilityTarget*> ShowAbilityTargets(InGamePersonage* personage, InGameAbilityData* ability,
                                                           bool isEnemy, std::function<void()> onAction,
                                                           std::function<void()> onEndAction);
    // customRadius 0 takes the ability's own radius.
    static std::vector<IAbilityTarget*> GetTargets(InGamePersonage* personage, InGameAbilityData* ability,
                                                   int customRadius);
    static void UseAbilityOnTarget(InGamePersonage* personage, InGameAbilityData* ability, IAbilityTarget* target);
    static void ClearCache();
    static bool IsInRadius(const engine::Vector3& casterPosition, const engine::Vector3& targetPosition,
                           float abilityRadius);
    // Hits of the pointer's ray and of four rays beside it, nearest first when sorted.
    static std::vector<engine::RaycastHit> RaycastAllUnderMouse(engine::Camera* camera, float maxDistance,
                                                                int layerMask, engine::QueryTriggerInteraction triggers,
                                                                bool sortByDistance);

    static InGamePersonage* CurrentPersonage();
    static IAbilityTarget* CurrentTarget();
    static engine::Vector3 LastAbilityPosition();
    static std::vector<IAbilityTarget*> HighlightedTargets();

private:
    static void EnsureHooked();
    static void OnUpdate();
    static void OnFinishLevel();
    static void Build(InGamePersonage* personage, InGameAbilityData* ability, TrenchPoint* point);
    static void OnCompleteAbility(int useId);
};

}  // namespace qel
