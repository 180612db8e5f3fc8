// The shipped data set: what the services of the first subsystems rely on being there.
#include <gtest/gtest.h>

#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "core/wallet/StaticIds.h"
#include "data/DataTestSupport.h"

namespace qel::test {
namespace {

using Store = EntitiesDataManager;

// No test here sets an assets root, so the store reads the default one. Most of them also skip
// Initialization(), since the store loads itself on first use.
class DataSetTest : public DataTest {};

TEST_F(DataSetTest, LoadsWithoutAnyLog) {
    // The capture has to exist before the load to see what the load logs.
    engine::LogCapture log;
    EXPECT_NO_THROW(Store::Initialization());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataSetTest, EveryStaticIdIsANamedResourceWithSprites) {
    const int ids[] = {
        StaticIds::Gold, StaticIds::Gem, StaticIds::SpecialReward, StaticIds::Rating, StaticIds::WeaponBlueprint,
        StaticIds::TrophyGreen, StaticIds::TrophyGreen2, StaticIds::TrophyYellow, StaticIds::TrophyYellow2,
        StaticIds::TrophyRed, StaticIds::TrophyRed2, StaticIds::TrophyBlue, StaticIds::TrophyBlue2, StaticIds::Scrap,
        StaticIds::DefensiveParts, StaticIds::DNA, StaticIds::LabGreen, StaticIds::LabYellow, StaticIds::LabBlue,
        StaticIds::LabRed, StaticIds::MagicDust, StaticIds::Wood, StaticIds::Crystal, StaticIds::Ticket,
        StaticIds::Material, StaticIds::Herb, StaticIds::CommonUpgradeToken, StaticIds::RareUpgradeToken,
        StaticIds::MythicUpgradeToken, StaticIds::LegendaryUpgradeToken, StaticIds::CraftScroll,
    };
    // This counts entries, not different ids: Ticket repeats WeaponBlueprint, so there are 30
    // distinct ones. With the six level resources and three manuals that makes the 39 expected
    // below.
    static_assert(std::size(ids) == 31);
    for (int id : ids) {
        SCOPED_TRACE(id);
        auto e = Store::GetEntityIgnoreMissing(id);
        // ASSERT leaves the test before the null entity is read, so ids after the first missing
        // one go unchecked; the trace names the id.
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Type, EntityType::Resource);
        EXPECT_FALSE(e->ItemNameShort.empty());
        EXPECT_FALSE(e->Sprite.empty());
        EXPECT_FALSE(e->SpriteSmall.empty());
    }
    EXPECT_EQ(Store::GetEntity(StaticIds::Gold)->ItemNameShort, "Gold");
    // Ticket is WeaponBlueprint; six more are the units' level resources, three the
    // characteristic upgrades' manuals.
    EXPECT_EQ(Store::GetEntitiesByTypeIds(EntityType::Resource)->size(), 39u);
}

TEST_F(DataSetTest, CharacteristicsCarryTheirInfo) {
    const int ids[] = {1, 3, 4, 5, 8, 10, 11, 15, 16, 50, 51, 73, 85, 167, 169, 2002};
    for (int id : ids) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Store::GetEntityType(id), EntityType::Characteristic);
        // Presence needs its own check, because GetComponent answers an absent component with an
        // empty record. The minimum of 0 expected further down would pass even without the
        // component.
        EXPECT_TRUE(Store::HasComponent<CharacteristicInfo>(id));
    }
    EXPECT_FLOAT_EQ(Store::GetComponent<CharacteristicInfo>(50).MaximumValue, 100.f);
    EXPECT_TRUE(Store::GetComponent<CharacteristicInfo>(15).IsPercent);
    EXPECT_EQ(Store::GetComponent<CharacteristicInfo>(1).MinimumValue, 0.f);
}

TEST_F(DataSetTest, LocationsSpanThreeThenFiveLevels) {
    // The pointer is null when no entity has the type. Ids come in path order of their files, so
    // renaming or moving a location file can swap the two entries checked here.
    const auto* ids = Store::GetEntitiesByTypeIds(EntityType::Location);
    ASSERT_NE(ids, nullptr);
    ASSERT_EQ(ids->size(), 2u);
    EXPECT_EQ(Store::GetComponent<LocationLevelDataComponent>((*ids)[0]).LevelCount, 3);
    EXPECT_EQ(Store::GetComponent<LocationLevelDataComponent>((*ids)[1]).LevelCount, 5);
    EXPECT_EQ(Store::GetComponent<LocationViewDataComponent>((*ids)[1]).Number, 2);
}

TEST_F(DataSetTest, ManagerRecordsOfTheCoreAndWindowServicesArePresent) {
    // GetManagerData gives a null pointer for a record that isn't in the data, so testing the
    // pointer is the presence check used throughout this test.
    auto prefabs = Store::GetManagerData<PrefabsManagerData>();
    ASSERT_TRUE(prefabs);
    // Only the presence of these ids is required; their order and further prefabs don't matter.
    for (const char* id : {"2421687890304", "1311717719040", "781708957184", "2351689372160", "2321687890944"})
        EXPECT_NE(std::find(prefabs->Prefabs.begin(), prefabs->Prefabs.end(), id), prefabs->Prefabs.end()) << id;
    EXPECT_TRUE(Store::GetManagerData<SoundData>());
    auto notifications = Store::GetManagerData<GameNotificationsManagerData>();
    ASSERT_TRUE(notifications);
    EXPECT_TRUE(notifications->GameNotificationsDatas.count("TutorialHand"));
    EXPECT_TRUE(notifications->GameNotificationsDatas.count("SeparateGrenade"));
    auto views = Store::GetManagerData<WindowsViewDataManager>();
    ASSERT_TRUE(views);
    EXPECT_EQ(views->RarityColors.size(), 6u);
    // Guards the index below: reading element 0 of an empty list would be undefined behaviour.
    ASSERT_FALSE(views->ResourceTypeStyleDatas.empty());
    EXPECT_EQ(views->ResourceTypeStyleDatas[0].Key, std::vector<int>{StaticIds::Gold});  // asset order kept
    auto test = Store::GetManagerData<TestManagerData>();
    ASSERT_TRUE(test);
    // The record must exist but be switched off, so data saved with it enabled fails here.
    EXPECT_FALSE(test->Enabled);
    EXPECT_TRUE(Store::GetManagerData<ViewGameSettingsDataManager>());
}

}  // namespace
}  // namespace qel::test
