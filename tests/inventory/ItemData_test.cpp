// The shipped equipment data: merge chains climb in rarity within one type, every rarity
// in use has its row, and the merge gifts exist.
#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace qel::test {
namespace {

using Store = EntitiesDataManager;

class ItemDataTest : public DataTest {
protected:
    // Returned by value, so each loop below ranges over a temporary list that lives until the loop
    // ends.
    static std::vector<EntityPtr> Equipment() { return Store::GetEntitiesByType(EntityType::Equipment).value(); }
};

// Checks each entity against its direct successor alone. Since rarity must rise strictly at each
// step, this also rules out a chain that leads back to itself.
TEST_F(ItemDataTest, EveryMergeSuccessorIsEquipmentOfTheSameTypeAndHigherRarity) {
    int chains = 0;
    for (const auto& e : Equipment()) {
        // Adds the entity id to the message of a failure inside the loop.
        SCOPED_TRACE(e->Id);
        // These are ASSERTs because the reads further down need the components. The first entity
        // that lacks one ends the whole test.
        ASSERT_TRUE(Store::HasComponent<EquipmentTypeComponent>(e));
        ASSERT_TRUE(Store::HasComponent<RarityTypeComponent>(e));
        auto boosts = Store::GetComponent<CharacteristicBoostList>(e);
        ASSERT_TRUE(boosts);
        ASSERT_FALSE(boosts->Boosts.empty());
        EXPECT_NE(boosts->Boosts.front().Value, 0) << "the level bonus lands on a flat first stat";
        // The last entity of a chain and the gift entity have no successor, so they are not
        // counted.
        if (!Store::HasComponent<MergeDataComponent>(e)) continue;
        ++chains;
        // A successor id that does not exist comes back as an empty pointer, which the next line
        // reports before it is used.
        auto next = Store::GetEntityIgnoreMissing(Store::GetComponent<MergeDataComponent>(e).MergeItemId);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->Type, EntityType::Equipment);
        auto type = Store::GetComponent<EquipmentTypeComponent>(e).Type;
        EXPECT_EQ(Store::GetComponent<EquipmentTypeComponent>(next).Type, type);
        // Compares enum values, so RarityType must be declared from the lowest rarity to the
        // highest.
        EXPECT_GT(Store::GetComponent<RarityTypeComponent>(next).RarityType, Store::GetComponent<RarityTypeComponent>(e).RarityType);
        if (type == EquipmentType::Weapon) {
            EXPECT_EQ(Store::GetComponent<WeaponTypeDataComponent>(next).WeaponType,
                      Store::GetComponent<WeaponTypeDataComponent>(e).WeaponType);
        }
        EXPECT_EQ(Store::GetComponent<CharacteristicBoostList>(next)->Boosts.size(), boosts->Boosts.size() + 1)
            << "each rarity adds a stat";
        // Armour links after the first point at the first, which carries the chain's info.
        if (type != EquipmentType::Weapon) {
            // For a chain a, b, c the first entity has no main component, so main is a itself and
            // b must name a. At b, main is read as a, and c must name a as well.
            int main = Store::HasComponent<EquipmentInfoMainDataComponent>(e)
                           ? Store::GetComponent<EquipmentInfoMainDataComponent>(e).MainId
                           : e->Id;
            EXPECT_TRUE(Store::HasComponent<EquipmentInfoDataComponent>(main));
            EXPECT_EQ(Store::GetComponent<EquipmentInfoMainDataComponent>(next).MainId, main);
        }
    }
    // The counter holds successor steps, not entities: five entities in a row make four steps, so
    // eight chains give 32.
    EXPECT_EQ(chains, 8 * 4);  // four armour chains and four weapon chains of five links
}

TEST_F(ItemDataTest, EveryRarityInUseHasARowWithMaxLevelRisingFromFour) {
    auto rarity = Store::GetManagerData<EquipmentRarityDataManager>();
    ASSERT_TRUE(rarity);
    // An ordered map, so the loop below visits rarities in enum order whatever the order of the
    // rows. A second row for a rarity is ignored by emplace.
    std::map<RarityType, int> maxLevel;
    for (const auto& row : rarity->RarityDatas) maxLevel.emplace(row.RarityType, row.MaxLevel);
    EXPECT_EQ(maxLevel.at(RarityType::Common), 4);
    // Lies below the first level, so the first comparison passes and the later ones need a strict
    // rise.
    int previous = -1;
    for (const auto& [r, level] : maxLevel) {
        EXPECT_GT(level, previous);
        previous = level;
    }
    for (const auto& e : Equipment()) EXPECT_TRUE(maxLevel.contains(Store::GetComponent<RarityTypeComponent>(e).RarityType)) << e->Id;
}

TEST_F(ItemDataTest, GiftsUncommonsWeaponsAndAUniqueItemArePresent) {
    auto gift = Store::GetEntityIgnoreMissing(2);
    ASSERT_TRUE(gift);
    EXPECT_EQ(Store::GetComponent<RarityTypeComponent>(gift).RarityType, RarityType::Common);
    // Without a successor, the result of merging this entity comes from the gifts and afterwards
    // from the random rule.
    EXPECT_FALSE(Store::HasComponent<MergeDataComponent>(gift));
    // The two gifts must share the gift entity's equipment type, as the random results that follow
    // them do.
    for (int id : {80, 70}) {
        auto e = Store::GetEntityIgnoreMissing(id);
        ASSERT_TRUE(e) << id;
        EXPECT_EQ(Store::GetComponent<EquipmentTypeComponent>(e).Type, Store::GetComponent<EquipmentTypeComponent>(gift).Type);
    }
    std::set<EquipmentType> uncommon;
    std::map<WeaponType, int> weapons;
    int unique = 0;
    for (const auto& e : Equipment()) {
        auto type = Store::GetComponent<EquipmentTypeComponent>(e).Type;
        if (Store::GetComponent<RarityTypeComponent>(e).RarityType == RarityType::Uncommon) uncommon.insert(type);
        if (Store::HasComponent<MergeUniqueItemComponent>(e)) ++unique;
        if (type != EquipmentType::Weapon) continue;
        ++weapons[Store::GetComponent<WeaponTypeDataComponent>(e).WeaponType];
        EXPECT_TRUE(Store::HasComponent<WeaponTypeDataComponent>(e));
        // Four unlocks match the four merge steps of a weapon chain.
        EXPECT_EQ(Store::GetComponent<EquipmentInfoDataComponent>(e).RarityUnlocks.size(), 4u);
        auto info = Store::GetComponent<WeaponInfoDataComponent>(e);
        ASSERT_FALSE(info.Characteristcs.Boosts.empty());
        for (const auto& stat : info.Characteristcs.Boosts) {
            EXPECT_GT(Store::GetComponent<CharacteristicInfo>(stat.CharacteristicID).MaximumValue, 0) << stat.CharacteristicID;
            EXPECT_GE(stat.CharacteristicID, 3000) << "weapon-only characteristics";
        }
    }
    // The random rule picks an Uncommon of the merged type and gives nothing when there is none,
    // so each of the five types needs at least one. Equality also catches a type that is not
    // listed.
    EXPECT_EQ(uncommon, (std::set<EquipmentType>{EquipmentType::Weapon, EquipmentType::Gloves, EquipmentType::Head,
                                                 EquipmentType::Chest, EquipmentType::Boots}));
    // Four weapon types with five entities apiece, the 20 weapons that form the four weapon
    // chains.
    EXPECT_EQ(weapons, (std::map<WeaponType, int>{{WeaponType::Pistol, 5}, {WeaponType::Riffle, 5},
                                                  {WeaponType::Sniper, 5}, {WeaponType::Shotgun, 5}}));
    EXPECT_EQ(unique, 1);
}

}  // namespace
}  // namespace qel::test
