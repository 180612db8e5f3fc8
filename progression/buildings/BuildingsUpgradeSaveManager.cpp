/*
 * Holds the player's building records and derives levels, limits, prices and power from them.
 * Queries and changes reach the records through Data(), which loads the save and hooks the save
 * event on first use, and GetBuildingSave then finds or creates the building's record. Slots are
 * addressed by index, which AbilityIndexToId turns into the ability that sets the maximum level.
 * Prices also feed the estimate of reachable power, against which a building's actuality and
 * colour are measured. Events are raised after the record has changed.
 */
#include "progression/buildings/BuildingsUpgradeSaveManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <algorithm>
#include <cmath>

namespace qel {
namespace {
struct BuildingsState {
    bool initialized = false;
    BuildingsSaveData saveData;
    engine::Event<int> onChangeLevel;
    engine::Event<int, int> onUnlockLAbilityIndex;
    engine::Event<int> onOpenNewBuilding;
};
BuildingsState& S() { return engine::Global<BuildingsState>(); }

// S() alone hands out the state without loading it; going through here makes sure the save was
// read first. The event getters use S() directly, so subscribing loads nothing.
BuildingsSaveData& Data() {
    BuildingsUpgradeSaveManager::Initialization();
    return S().saveData;
}

void SaveHandler() { BuildingsUpgradeSaveManager::Save(); }

bool ValidSlot(int abilityIndex) { return abilityIndex >= 0 && abilityIndex < BuildingsUpgradeSaveManager::SlotCount; }

// Power gained by one more level of a slot, rounded up per level, so a product of 7.5 counts as 8.
// The index is not checked here; the caller loops from 0 to SlotCount - 1.
int AddedPower(int abilityIndex) {
    return static_cast<int>(std::ceil(BuildingsUpgradeSaveManager::abilityPowerMultipliers[abilityIndex] *
                                      BuildingsUpgradeSaveManager::POWER_VALUE_PER_LEVEL));
}

int MainResource(int buildingId) {
    return EntitiesDataManager::GetComponent<BuildingDataComponent>(buildingId).MainResource;
}
}  // namespace

engine::Event<int>& BuildingsUpgradeSaveManager::OnChangeLevel() { return S().onChangeLevel; }
engine::Event<int, int>& BuildingsUpgradeSaveManager::OnUnlockLAbilityIndex() { return S().onUnlockLAbilityIndex; }
engine::Event<int>& BuildingsUpgradeSaveManager::OnOpenNewBuilding() { return S().onOpenNewBuilding; }

void BuildingsUpgradeSaveManager::Initialization() {
    auto& s = S();
    if (s.initialized) return;
    s.initialized = true;
    LoadSave();
    ApplicationLoader::SaveEvent().Remove(&SaveHandler);
    ApplicationLoader::SaveEvent().Add(&SaveHandler);
}

void BuildingsUpgradeSaveManager::LoadSave() {
    auto save = SaveLoadDataManager::Load<BuildingsSaveData>(BuildingsSaveData::SAVE_KEY);
    // Every slot has a level; a record cut short (hand-edited or damaged) gets locked slots.
    for (auto& b : save.Buildings)
        if (static_cast<int>(b.UpgradesLevels.size()) < SlotCount) b.UpgradesLevels.resize(SlotCount, 0);
    // Replaces the whole list, so references handed out earlier by GetBuildingSave or GetLevels
    // must not be used after a reload.
    S().saveData = std::move(save);
}

void BuildingsUpgradeSaveManager::Save() { SaveLoadDataManager::Save(BuildingsSaveData::SAVE_KEY, S().saveData); }

// An unknown building is added closed, with its first slot at level 1, so even a question such as
// IsOpen can lengthen the saved list. The reference points into a vector: a later call that adds a
// record can move the elements and leave it dangling.
BuildingSaveData& BuildingsUpgradeSaveManager::GetBuildingSave(int buildingId) {
    auto& list = Data().Buildings;
    for (auto& b : list)
        if (b.BuildingId == buildingId) return b;
    list.push_back(BuildingSaveData{false, buildingId, {1, 0, 0}});
    return list.back();
}

bool BuildingsUpgradeSaveManager::IsOpen(int buildingId) { return GetBuildingSave(buildingId).IsOpen; }

void BuildingsUpgradeSaveManager::OpenBuilding(int buildingId) {
    auto& save = GetBuildingSave(buildingId);
    if (save.IsOpen) return;
    save.IsOpen = true;
    // The flag is already set, so handlers find the building in GetUnlockedBuildings. Do not use
    // save after this call, since a handler that asks about a new building can move the list.
    S().onOpenNewBuilding.Invoke(buildingId);
    CheckBuildingDefaultCards(buildingId, false);
}

void BuildingsUpgradeSaveManager::CheckBuildingDefaultCards(int buildingId, bool /*needEvent*/) {
    // The default cards are read and nothing is granted for them yet.
    (void)EntitiesDataManager::GetComponent<BuildingDataComponent>(buildingId);
}

void BuildingsUpgradeSaveManager::CheckDefaultBuildings() {}

const std::vector<int>& BuildingsUpgradeSaveManager::GetLevels(int buildingId) {
    return GetBuildingSave(buildingId).UpgradesLevels;
}

int BuildingsUpgradeSaveManager::GetLevel(int buildingId, int abilityIndex) {
    const auto& levels = GetLevels(buildingId);
    // A slot outside the record reads as 0, the same as a locked one, so callers can pass an index
    // without checking it.
    if (abilityIndex < 0 || abilityIndex >= static_cast<int>(levels.size())) return 0;
    return levels[abilityIndex];
}

// Goes from the slot to its ability id and from there to that ability's MaxLevel. The 0 for an
// index without an ability makes the slot count as full in comparisons.
int BuildingsUpgradeSaveManager::GetMaxLevel(int buildingId, int abilityIndex) {
    const int abilityId = AbilityIndexToId(buildingId, abilityIndex);
    if (abilityId < 0) return 0;
    return EntitiesDataManager::GetComponent<AbilityComponentData>(abilityId).MaxLevel;
}

int BuildingsUpgradeSaveManager::AbilityIndexToId(int buildingId, int abilityIndex) {
    const auto data = EntitiesDataManager::GetComponent<BuildingDataComponent>(buildingId);
    if (abilityIndex < 0 || abilityIndex >= static_cast<int>(data.Abilities.size())) return -1;
    return data.Abilities[abilityIndex];
}

// The reverse of AbilityIndexToId: -1 when the building does not list the ability, and the first
// position if it is listed twice.
int BuildingsUpgradeSaveManager::AbilityIdToIndex(int buildingId, int abilityId) {
    const auto data = EntitiesDataManager::GetComponent<BuildingDataComponent>(buildingId);
    auto it = std::find(data.Abilities.begin(), data.Abilities.end(), abilityId);
    return it == data.Abilities.end() ? -1 : static_cast<int>(it - data.Abilities.begin());
}

std::vector<Cost> BuildingsUpgradeSaveManager::GetCost(int buildingId, int abilityIndex) {
    return TempGetCost(buildingId, abilityIndex, -1);
}

// Prices the step up from the given level, or from the saved one for -1. Slot 1 at level 2 has k =
// 2 and costs 2 * 70 + 2 * 110 = 360 gold and 2 * 7 + 2 * 10 = 34 of the main resource. Keep gold
// first and the resource second, as GetMaxAvailableBuildingPower reads the second entry by
// position.
std::vector<Cost> BuildingsUpgradeSaveManager::TempGetCost(int buildingId, int abilityIndex, int level) {
    // The inner max keeps the upper bound from falling below 0, because std::clamp is undefined
    // when its bounds are reversed.
    const int lvl = std::clamp(level == -1 ? GetLevel(buildingId, abilityIndex) : level, 0,
                               std::max(0, GetMaxLevel(buildingId, abilityIndex)));
    const int k = abilityIndex + 1;  // the slot's step factor
    return {Cost(StaticIds::Gold, lvl * 70 + k * 110), Cost(MainResource(buildingId), lvl * 7 + k * 10)};
}

void BuildingsUpgradeSaveManager::SetLevel(int buildingId, int abilityIndex, int level) {
    auto& levels = GetBuildingSave(buildingId).UpgradesLevels;
    if (!ValidSlot(abilityIndex) || abilityIndex >= static_cast<int>(levels.size())) {
        engine::Log::Error("[BuildingsUpgradeSaveManager] => SetLevel. no slot {0} in building {1}", abilityIndex,
                           buildingId);
        return;
    }
    // A request beyond the limit is stored as the limit: with a maximum of 5, level 9 becomes 5.
    levels[abilityIndex] = std::clamp(level, 0, std::max(0, GetMaxLevel(buildingId, abilityIndex)));
    S().onChangeLevel.Invoke(buildingId);
    // Level 1 is the first unlocked level, so setting it is also reported as an unlock, after the
    // general change event.
    if (level == 1) S().onUnlockLAbilityIndex.Invoke(buildingId, abilityIndex);
}

std::vector<int> BuildingsUpgradeSaveManager::GetUnlockedBuildings() {
    std::vector<int> ids;
    for (const auto& b : Data().Buildings)
        if (b.IsOpen) ids.push_back(b.BuildingId);
    return ids;
}

// The slots are summed as fractions and rounded up once at the end, so 2.4 + 2.4 gives 5 and not
// 6.
int BuildingsUpgradeSaveManager::GetBuildingMainPower(int buildingId) {
    const auto& levels = GetLevels(buildingId);
    float power = 0;
    for (int i = 0; i < SlotCount && i < static_cast<int>(levels.size()); ++i)
        power += abilityPowerMultipliers[i] * static_cast<float>(levels[i] * POWER_VALUE_PER_LEVEL);
    return static_cast<int>(std::ceil(power));
}

// Estimates the power the strongest open building would have if the stock of its main resource
// were spent on it. Gold is left out of the sum, and nothing is taken from the wallet or written
// to the record.
int BuildingsUpgradeSaveManager::GetMaxAvailableBuildingPower() {
    auto open = GetUnlockedBuildings();
    if (open.empty()) return 0;
    // The strongest; among equals the last in record order.
    int best = open.front();
    int bestPower = GetBuildingMainPower(best);
    for (int id : open) {
        const int p = GetBuildingMainPower(id);
        if (p >= bestPower) {
            best = id;
            bestPower = p;
        }
    }
    // One budget serves the slots in index order, so slot 0 is raised as far as it goes before
    // slot 1 gets the remainder.
    int budget = Stock::GetCount(MainResource(best));
    int added = 0;
    for (int i = 0; i < SlotCount; ++i) {
        const int level = GetLevel(best, i);
        const int maxLevel = GetMaxLevel(best, i);
        if (level <= 0 || level >= maxLevel) continue;
        for (int step = level; step < maxLevel; ++step) {
            const int price = TempGetCost(best, i, step)[1].Count;
            // Ends this slot's steps; the next slot still tries what is left. With 60 in stock,
            // slot 0 at level 1 and a maximum of 5, the steps cost 17, 24 and 31: the first two
            // leave 19, the third does not fit, and two levels are counted.
            if (budget < price) break;
            budget -= price;
            added += AddedPower(i);
        }
    }
    return bestPower + added;
}

float BuildingsUpgradeSaveManager::GetBuildingActuality(int buildingId) {
    const int reachable = GetMaxAvailableBuildingPower();
    // Covers having no open building as well as a power of 0, either of which would make the
    // division below meaningless. Otherwise a power of 30 against a reachable 40 gives 0.75.
    if (reachable <= 0) return 0;
    return static_cast<float>(GetBuildingMainPower(buildingId)) / static_cast<float>(reachable);
}

engine::Color BuildingsUpgradeSaveManager::GetKostylActualityColor(int buildingId) {
    const float a = GetBuildingActuality(buildingId);
    // Tested from the highest limit down, and a value equal to a limit falls into the lower band:
    // 0.75 gets the second colour and 0.5 the last.
    if (a > 0.8f) return {0.42f, 1, 0.37f, 1};
    if (a > 0.5f) return {1, 1, 0.37f, 1};
    return {1, 0.5f, 0.37f, 1};
}

float BuildingsUpgradeSaveManager::TempGetAbilitiesPower(int buildingId, int abilityIndex, int level) {
    const int lvl = level == -1 ? GetLevel(buildingId, abilityIndex) : level;
    // Counts the levels above the first: level 1 gives 0 and level 3 gives 2 *
    // POWER_VALUE_PER_LEVEL.
    return static_cast<float>(lvl * POWER_VALUE_PER_LEVEL - POWER_VALUE_PER_LEVEL);
}

}  // namespace qel
