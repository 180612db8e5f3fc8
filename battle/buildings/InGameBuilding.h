#pragma once
// The battle-side form of an owned building: abilities for its unlocked slots, a spell
// caster, characteristics and a cooldown with its bar. Made from the building entity's
// template by InGameBuildingCreator and stood on an InGameBuildingPlace.
#include "battle/abilities/InGameAbilityData.h"
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qel {

class Abilities;
class BuildingIndCooldown;
class BuildingLvlUp;
class Characteristics;
class SpellCaster;

class InGameBuilding : public engine::Component {
public:
    // The test firing restarts the bar after a random wait in this range (game seconds).
    static constexpr float kMinRestartDelay = 1.5f;
    static constexpr float kMaxRestartDelay = 4.0f;

    engine::Ref<engine::Transform> view;
    engine::Ref<SpellCaster> spellCaster;
    engine::Ref<Characteristics> characteristics;
    // Taken from the same object when not set.
    engine::Ref<Abilities> abilities;
    engine::Ref<BuildingIndCooldown> cooldown;
    engine::Ref<BuildingLvlUp> lvlUp;

    // Seconds left of the current cooldown; falls every frame, below 0 too.
    float currentCooldown = 0;
    float DefaultCooldown = 0;
    // The share taken off the cooldown.
    float ReducedCooldown = 0;
    BuildingDataComponent buildingDataComponent;

    void Initialization(int buildingId, const std::string& holderUniqueId,
                        std::function<void(InGameBuilding*)> onStartWork);
    void StartWork();
    void BuildAnimation();
    void UseAbility(int index, int cubeCount, bool needCooldown);
    // (seconds left, the whole cooldown).
    std::pair<float, float> GetCooldown() const { return {currentCooldown, Cooldown()}; }
    void ResetCooldown() { currentCooldown = 0; }
    std::vector<int> GetAvailableAbilityIndexes() const;
    // None for an id the building does not hold.
    InGameAbilityData* GetInGameAbilityData(int abilityId) const;
    // None for an empty slot.
    InGameAbilityData* GetInGameAbilityDataByIndex(int index) const;
    void OnUpdateModificators(const std::string& /*ownerUniqueId*/) {}

    float Cooldown() const { return DefaultCooldown - DefaultCooldown * ReducedCooldown; }
    bool IsWork() const { return isWork_; }
    const std::string& HolderUniqueId() const { return holderUniqueId_; }
    int BuildingId() const { return buildingId_; }
    BuildingLvlUp* buildingLvlUp() const { return lvlUp.get(); }
    // Game seconds until the test firing restarts the bar; negative while it is not running.
    float nextRestartIn() const { return nextRestartIn_; }

    void Update() override;

private:
    void ScheduleRestart();

    bool isWork_ = false;
    std::string holderUniqueId_;
    int buildingId_ = 0;
    std::function<void(InGameBuilding*)> onStartWork_;
    float nextRestartIn_ = -1;
};

}  // namespace qel
