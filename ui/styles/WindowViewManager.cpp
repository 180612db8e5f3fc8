/*
 * Answers style questions from one shared record that Data() fetches on first use and keeps in
 * global state. The getters go through Data() and give an empty result when there is no record.
 * Those returning pointers point into that record instead of copying, so the results must not
 * outlive it.
 */
#include "ui/styles/WindowViewManager.h"

#include "core/data/EntitiesDataManager.h"
#include "engine/Statics.h"

#include <algorithm>

namespace qel {
namespace {
struct ViewState {
    bool fetched = false;
    std::shared_ptr<const WindowsViewDataManager> data;
};

// Gives a pointer to the value inside the map, or null when the key is missing; the map must
// outlive the pointer.
template <class Map, class Key>
const typename Map::mapped_type* Lookup(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

const WindowsViewDataManager* WindowViewManager::Data() {
    auto& s = engine::Global<ViewState>();
    if (!s.fetched) {
        // Set whatever the fetch returns, so a missing record is remembered as missing and not
        // requested again.
        s.fetched = true;
        s.data = EntitiesDataManager::GetManagerData<WindowsViewDataManager>();
    }
    return s.data.get();
}

std::optional<std::string> WindowViewManager::GetUnitLevelBack(int level) {
    auto* d = Data();
    if (!d || d->LevelsBack.empty()) return std::nullopt;
    // A level below an entry's MaxLevel takes the picture held before that entry.
    std::string held = d->LevelsBack.front().Sprite;
    // Relies on entries sorted by rising MaxLevel. With A up to 10, B up to 20 and C up to 30,
    // level 15 fails the first test, holds A and returns it at the second; level 25 returns B, and
    // level 30 or more leaves the loop and gets C.
    for (const auto& entry : d->LevelsBack) {
        if (level < entry.MaxLevel) return held;
        held = entry.Sprite;
    }
    return d->LevelsBack.back().Sprite;
}

std::optional<std::string> WindowViewManager::GetUnitRoleIconSprite(UnitRoleType roleType) {
    auto* d = Data();
    if (!d) return std::nullopt;
    if (auto* e = Lookup(d->UnitRoleTypeDatas, roleType)) return e->RoleIcon;
    return std::nullopt;
}

std::optional<std::string> WindowViewManager::GetEquipmentTypeIconSprite(EquipmentType equipment) {
    auto* d = Data();
    if (!d) return std::nullopt;
    if (auto* e = Lookup(d->EquipmentTypeIcons, equipment)) return *e;
    return std::nullopt;
}

std::optional<std::string> WindowViewManager::GetBuildingRoleIconSprite(BuildingRoleType buildingRoleType) {
    auto* d = Data();
    if (!d) return std::nullopt;
    if (auto* e = Lookup(d->BuildingRoleDatas, buildingRoleType)) return e->RoleIcon;
    return std::nullopt;
}

const RarityColorsData* WindowViewManager::GetUnitRarityColor(RarityType rarityType) {
    auto* d = Data();
    return d ? Lookup(d->RarityColors, rarityType) : nullptr;
}

const ResourceTypeStyleData* WindowViewManager::GetResourceTypeStyleData(int id) {
    auto* d = Data();
    if (!d || d->ResourceTypeStyleDatas.empty()) return nullptr;
    for (const auto& entry : d->ResourceTypeStyleDatas)
        if (std::find(entry.Key.begin(), entry.Key.end(), id) != entry.Key.end()) return &entry.Value;
    // An id that no entry lists takes the style of the last entry, so the order of the list
    // matters; null comes back only when there is no record or the list is empty.
    return &d->ResourceTypeStyleDatas.back().Value;
}

const InventoryItemRarityColorsData* WindowViewManager::GetInventoryItemRarityColor(RarityType rarityType) {
    auto* d = Data();
    return d ? Lookup(d->InventoryItemRarityColors, rarityType) : nullptr;
}

const EquipmentStyleData* WindowViewManager::GetEquipmentRarityColor(RarityType rarityType) {
    auto* d = Data();
    return d ? Lookup(d->EquipmentRarityColors, rarityType) : nullptr;
}

}  // namespace qel
