/*
 * Boils the player's units and inventory down to one whole number, kept in a shared state object.
 * CalculatePower ranks the units by level, averages the health and power of up to three of them,
 * then deals out the items that GroupBySlot has sorted and adds their averaged value.
 * MaxAvailablePower only reads the stored result, so a change of level, resource or item shows
 * there once CalculatePower has run again.
 */
#include "progression/setup/PlayerPowerCalculator.h"

#include "core/data/EntitiesDataManager.h"
#include "core/wallet/Stock.h"
#include "engine/Statics.h"
#include "inventory/EquipmentCharacteristicUpgrade.h"
#include "inventory/InventoryManager.h"
#include "progression/UnitUpgradeManager.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qel {
namespace {
struct PowerState {
    int maxAvailablePower = 0;
};
PowerState& S() { return engine::Global<PowerState>(); }

// Level resource held per level to come.
constexpr int kResourcePerLevel = 7;
constexpr int kCountedUnits = 3;
// The slots that count, in the order each unit is handed its items; weapons do not count.
constexpr std::array kSlots = {EquipmentType::Head, EquipmentType::Gloves, EquipmentType::Chest, EquipmentType::Boots};

struct Item {
    int level;
    RarityType rarity;
};

// Items of one slot type, highest level first, ties in inventory order.
std::array<std::vector<Item>, kSlots.size()> GroupBySlot() {
    std::array<std::vector<Item>, kSlots.size()> groups;
    for (const auto& [uniqueId, item] : InventoryManager::GetInventoryItems()) {
        auto type = EntitiesDataManager::GetComponent<EquipmentTypeComponent>(item.Id).Type;
        auto slot = std::find(kSlots.begin(), kSlots.end(), type);
        if (slot == kSlots.end()) continue;
        groups[static_cast<std::size_t>(slot - kSlots.begin())].push_back({item.Level, item.RarityType});
    }
    // Level alone ranks the items: a level 5 Uncommon is dealt out before a level 4 Mythic,
    // whatever their bases are.
    for (auto& group : groups)
        std::stable_sort(group.begin(), group.end(), [](const Item& a, const Item& b) { return a.level > b.level; });
    return groups;
}
}  // namespace

int PlayerPowerCalculator::MaxAvailablePower() { return S().maxAvailablePower; }

float PlayerPowerCalculator::DefaultStat(RarityType rarity) {
    switch (rarity) {
        case RarityType::Uncommon: return 10;
        case RarityType::Rare: return 17;
        case RarityType::Mythic: return 25;
        default: return 10;
    }
}

float PlayerPowerCalculator::AdditionalPower(RarityType /*rarity*/) { return 0; }

void PlayerPowerCalculator::CalculatePower() {
    auto units = UnitUpgradeManager::GetAllUnits();
    if (units.empty()) return;
    std::vector<std::pair<int, int>> byLevel;  // (level, unit)
    byLevel.reserve(units.size());
    for (int unit : units) byLevel.emplace_back(UnitUpgradeManager::GetLevel(unit), unit);
    // Units of equal level keep the order GetAllUnits gave, which decides who gets the last
    // counted place.
    std::stable_sort(byLevel.begin(), byLevel.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    // From 1 to 3: the return on an empty list above keeps the divisions by n away from zero.
    const int n = std::min(kCountedUnits, static_cast<int>(byLevel.size()));
    float health = 0, power = 0;
    for (int i = 0; i < n; ++i) {
        const int unit = byLevel[static_cast<std::size_t>(i)].second;
        auto main = UnitUpgradeManager::GetMainCharacteristicValues(unit);
        const int resource = EntitiesDataManager::GetComponent<PersonageComponentData>(unit).ResourceId;
        // Whole levels only: 20 of the resource make 20 / 7 = 2 levels to come, and the remaining
        // 6 add nothing.
        const int levelsToCome = Stock::GetCount(resource) / kResourcePerLevel;
        health += static_cast<float>(main.hp + levelsToCome * UnitUpgradeManager::HpByLevel);
        power += static_cast<float>(main.power + levelsToCome * UnitUpgradeManager::PowerByLevel);
    }

    // Groups are disjoint and taken front to back, so "first not taken" is the next index.
    auto groups = GroupBySlot();
    std::array<std::size_t, kSlots.size()> next{};
    float equipment = 0;
    for (int round = 0; round < n; ++round) {
        for (std::size_t slot = 0; slot < kSlots.size(); ++slot) {
            // A slot type that has run out adds nothing, but the divisor stays n: a single Rare
            // head item with an upgrade value of 4 among three units adds (17 + 4 + 0) / 3 = 7.
            if (next[slot] >= groups[slot].size()) continue;
            const Item& item = groups[slot][next[slot]++];
            const float value = DefaultStat(item.rarity) + EquipmentCharacteristicUpgrade::GetStatUpgradeValue(item.level) +
                                AdditionalPower(item.rarity);
            equipment += value / static_cast<float>(n);
        }
    }
    const float nf = static_cast<float>(n);
    // The fraction is cut off, not rounded: for three units, health 310, power 60 and equipment 7
    // give 103.33 + 20 + 7, stored as 130.
    S().maxAvailablePower = static_cast<int>(health / nf + power / nf + equipment);
}

}  // namespace qel
