/*
 * Loads a building's data, passes its unlocked abilities on to the Abilities component and runs a
 * cooldown counter with its bar. UseAbility sets the counter and Update counts it down. Update
 * also restarts the bar on a timer of random length, which leaves the counter alone.
 */
#include "battle/buildings/InGameBuilding.h"

#include "battle/abilities/Abilities.h"
#include "battle/bars/BuildingIndCooldown.h"
#include "core/data/EntitiesDataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "progression/buildings/BuildingsUpgradeSaveManager.h"

#include <utility>

namespace qel {

void InGameBuilding::Initialization(int buildingId, const std::string& holderUniqueId,
                                    std::function<void(InGameBuilding*)> onStartWork) {
    buildingDataComponent = EntitiesDataManager::GetComponent<BuildingDataComponent>(buildingId);
    DefaultCooldown = buildingDataComponent.Cooldown;
    onStartWork_ = std::move(onStartWork);
    holderUniqueId_ = holderUniqueId;
    buildingId_ = buildingId;
    if (!abilities) abilities = GetComponent<Abilities>();

    // The start handler runs here, before the abilities are set up below, so it must not rely on
    // them.
    StartWork();

    // A slot still locked in the player's buildings holds no ability. The levels cover the
    // three slots; abilities listed beyond them have no level and stay out.
    const auto& levels = BuildingsUpgradeSaveManager::GetLevels(buildingId);
    // A copy, so the changes below do not reach the building's data.
    std::vector<int> list = buildingDataComponent.Abilities;
    if (list.size() > levels.size()) {
        for (std::size_t i = levels.size(); i < list.size(); ++i)
            engine::Log::Error("[InGameBuilding] => Initialization. no slot for ability {0} of building {1}", list[i],
                               buildingId);
        // Keeps the index into levels within range in the loop below.
        list.resize(levels.size());
    }
    // A locked slot is blanked and not erased, so the others keep their index: abilities {7, 8, 9}
    // with levels {1, 0, 2} become {7, -1, 9}.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (levels[i] == 0) list[i] = -1;
    if (auto* a = abilities.get()) a->Initialization(list, buildingId, holderUniqueId_);

    if (auto* bar = cooldown.get()) bar->Init(this);
    ScheduleRestart();
}

void InGameBuilding::StartWork() {
    isWork_ = true;
    if (onStartWork_) onStartWork_(this);
}

// Goes straight to StartWork, so the start handler is called again.
void InGameBuilding::BuildAnimation() { StartWork(); }

void InGameBuilding::UseAbility(int /*index*/, int /*cubeCount*/, bool needCooldown) {
    // Without needCooldown the counter stays as it was, though the bar starts over all the same.
    if (needCooldown) currentCooldown = Cooldown();
    if (auto* bar = cooldown.get()) bar->StartCooldown();
}

std::vector<int> InGameBuilding::GetAvailableAbilityIndexes() const {
    auto* a = abilities.get();
    return a ? a->GetAvailableIndexes() : std::vector<int>{};
}

InGameAbilityData* InGameBuilding::GetInGameAbilityData(int abilityId) const {
    auto* a = abilities.get();
    return a ? a->GetAbilityById(abilityId) : nullptr;
}

InGameAbilityData* InGameBuilding::GetInGameAbilityDataByIndex(int index) const {
    auto* a = abilities.get();
    return a ? a->GetAbilityByIndex(index) : nullptr;
}

void InGameBuilding::ScheduleRestart() { nextRestartIn_ = engine::Random::Range(kMinRestartDelay, kMaxRestartDelay); }

void InGameBuilding::Update() {
    const float dt = engine::Time::deltaTime();
    // Not stopped at zero: it goes on falling until UseAbility sets it again.
    currentCooldown -= dt;
    // A negative value means that no restart is scheduled. A timer that runs below zero in the
    // next step gets a new delay in the same call.
    if (nextRestartIn_ < 0) return;
    nextRestartIn_ -= dt;
    if (nextRestartIn_ > 0) return;
    if (auto* bar = cooldown.get()) bar->StartCooldown();
    ScheduleRestart();
}

}  // namespace qel
