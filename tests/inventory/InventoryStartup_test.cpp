// The running game: a headless start-up over a save with items, worn slots, single-owner
// slots and a given gift brings them all back, and the next save writes them unchanged.
#include "core/app/ApplicationLoader.h"
#include "app/start/GameStart.h"
#include "core/save/SaveLoadDataManager.h"
#include "flow/FlowTestSupport.h"
#include "inventory/InventoryEquipmentManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/MergeManager.h"
#include "inventory/UnitEquipmentBoosts.h"
#include "inventory/UnitInventoryEquipmentManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace qel::test {
namespace {

const char* const kRecords[] = {InventoryManager::kSaveKey, UnitInventoryEquipmentManager::kSaveKey,
                                MergeManager::kSaveKey, InventoryEquipmentManager::kSaveKey};

std::map<std::string, std::string> SavedRecords() {
    ApplicationLoader::CallSaveEvent();
    std::map<std::string, std::string> out;
    for (const char* key : kRecords) out[key] = SaveLoadDataManager::Load(key);
    return out;
}

TEST_F(Flow, StartUpBringsBackItemsSlotsAndGiftsAndSavesThemUnchanged) {
    constexpr int kUnit = 168;  // the first opened unit
    StartGame({.withFpsTest = false});
    // A run that gathers some equipment: the single-owner slots fill as items arrive.
    int pistol = 0, helmet = 0;
    ASSERT_TRUE(InventoryManager::Add(pistol = InventoryManager::GenerateUniqueItemId(), 401, 3));
    ASSERT_TRUE(InventoryManager::Add(helmet = InventoryManager::GenerateUniqueItemId(), 312, 2));
    for (int i = 0; i < 3; ++i) InventoryManager::Add(2, 0);
    for (const auto& [id, item] : InventoryManager::GetInventoryItems())
        if (item.Id == 2) MergeManager::AddToMerge(id);
    MergeManager::MergeOneItem();  // the first gift
    // In slot order, the order a rebuild lists them in.
    UnitInventoryEquipmentManager::EquipItem(kUnit, pistol, EquipmentType::Weapon);
    UnitInventoryEquipmentManager::EquipItem(kUnit, helmet, EquipmentType::Head);
    auto boosts = UnitEquipmentBoosts::GetAllBoosts(kUnit);
    ASSERT_EQ(boosts.size(), 3u);
    auto before = SavedRecords();
    EXPECT_NE(before[MergeManager::kSaveKey], "{\"MergeItems\":[]}");

    Restart();
    StartGame({.withFpsTest = false});
    EXPECT_EQ(InventoryManager::GetInventoryItems().size(), 3u);
    EXPECT_EQ(InventoryManager::GetInventoryItemLevel(pistol), 3);
    EXPECT_EQ(UnitInventoryEquipmentManager::GetEquipmentByType(kUnit, EquipmentType::Head), helmet);
    EXPECT_EQ(InventoryEquipmentManager::GetEquipmentByType(EquipmentType::Weapon), pistol);
    EXPECT_EQ(InventoryEquipmentManager::GetEquipmentByType(EquipmentType::Head), helmet);
    EXPECT_EQ(MergeManager::save().MergeItems, (std::vector<int>{80}));
    // The boosts were rebuilt from the slots, levels included.
    EXPECT_EQ(UnitEquipmentBoosts::GetAllBoosts(kUnit), boosts);
    EXPECT_EQ(SavedRecords(), before);
}

}  // namespace
}  // namespace qel::test
