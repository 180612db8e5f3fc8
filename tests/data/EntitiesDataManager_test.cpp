/*
 * Tests how the entity store loads JSON files and answers lookups, with each test writing its own
 * small data set. Files are read in path order on first access or by Initialization(), which
 * decides which duplicate wins and what remains after a failed load. Lookups then differ by kind:
 * value records come back as copies or empty defaults, class and manager records as shared
 * pointers or null. Log captures pin down which misses are reported and which stay quiet.
 */
#include "core/data/EntitiesDataManager.h"

#include <gtest/gtest.h>

#include "core/data/ComponentRecords.h"
#include "core/data/ManagerRecords.h"
#include "data/DataTestSupport.h"

namespace qel::test {
namespace {

using Store = EntitiesDataManager;
// Must be wrapped in std::string before a literal is appended, since two character pointers can't
// be added.
constexpr const char* E = "Data/Entities/";

class EntitiesDataManagerTest : public DataTest {
protected:
    // The `assets` member is built before SetUp and has already set the root, but the base class
    // then resets the statics, so the root is set again afterwards.
    void SetUp() override {
        DataTest::SetUp();
        engine::Resources::SetRoot(assets.Root());
    }
    TempAssets assets;
};

// B/second.json follows A/first.json in path order and replaces entity 7. The first file's entry
// in the Resource list stays, so a lookup by type can return an entity whose own Type is
// different.
TEST_F(EntitiesDataManagerTest, DuplicateIdLastLoadedWinsAndBothKindsListIt) {
    assets.Write(std::string(E) + "A/first.json", EntityJson(7, "Resource", "First"));
    assets.Write(std::string(E) + "B/second.json", EntityJson(7, "Equipment", "Second"));
    engine::LogCapture log;

    auto e = Store::GetEntity(7);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ItemNameShort, "Second");
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_NE(Store::GetEntitiesByTypeIds(EntityType::Resource), nullptr);
    EXPECT_EQ(*Store::GetEntitiesByTypeIds(EntityType::Resource), std::vector<int>{7});
    EXPECT_EQ(*Store::GetEntitiesByTypeIds(EntityType::Equipment), std::vector<int>{7});
    // The earlier kind's list now resolves to the later entity.
    auto resources = Store::GetEntitiesByType(EntityType::Resource);
    ASSERT_TRUE(resources && resources->size() == 1);
    EXPECT_EQ((*resources)[0]->Type, EntityType::Equipment);
}

TEST_F(EntitiesDataManagerTest, IdListsKeepPathOrderAndAreTheStoredLists) {
    assets.Write(std::string(E) + "Location/2.json", EntityJson(20, "Location", "b"));
    assets.Write(std::string(E) + "Location/1.json", EntityJson(30, "Location", "a"));
    assets.Write(std::string(E) + "Location/sub/3.json", EntityJson(10, "Location", "c"));
    const auto* ids = Store::GetEntitiesByTypeIds(EntityType::Location);
    ASSERT_NE(ids, nullptr);
    // The order follows the paths 1.json, 2.json, sub/3.json, not the ids or the order of writing.
    EXPECT_EQ(*ids, (std::vector<int>{30, 20, 10}));
    // Equal pointers show that the store hands out its own list, not a fresh copy.
    EXPECT_EQ(Store::GetEntitiesByTypeIds(EntityType::Location), ids);
    // A type without entities gives a null pointer from the id lookup and an empty optional from
    // the entity lookup, so callers must check before use.
    EXPECT_EQ(Store::GetEntitiesByTypeIds(EntityType::Quest), nullptr);
    EXPECT_FALSE(Store::GetEntitiesByType(EntityType::Quest).has_value());
}

TEST_F(EntitiesDataManagerTest, DuplicateComponentTypeStopsTheLoad) {
    assets.Write(std::string(E) + "1.json", EntityJson(1, "Resource", "ok"));
    assets.Write(std::string(E) + "2.json",
                 EntityJson(2, "Equipment", "twice",
                            R"([{"type":"RarityTypeComponent","RarityType":"Rare"},{"type":"RarityTypeComponent"}])"));
    assets.Write(std::string(E) + "3.json", EntityJson(3, "Resource", "never"));
    assets.Write(std::string(E) + "4.json", ManagerJson(R"({"type":"SoundData"})"));
    engine::LogCapture log;

    // Loading stops at 2.json: entity 1 is already stored, while entity 3 and the SoundData of
    // 4.json are never reached.
    EXPECT_THROW(Store::Initialization(), DataLoadError);
    EXPECT_TRUE(log.Contains("2: Duplicate component RarityTypeComponent"));
    // The store counts as initialized even after the failure, so a second call neither throws nor
    // retries, and lookups work on the partial data. Only a reset allows another load.
    EXPECT_TRUE(Store::Initialized());
    EXPECT_NO_THROW(Store::Initialization());  // no second attempt
    EXPECT_TRUE(Store::GetEntityIgnoreMissing(1));
    EXPECT_FALSE(Store::GetEntityIgnoreMissing(3));
    EXPECT_EQ(Store::GetManagerData<SoundData>(), nullptr);
}

TEST_F(EntitiesDataManagerTest, DuplicateManagerRecordTypeStopsTheLoadWithoutLog) {
    assets.Write(std::string(E) + "a.json", ManagerJson(R"({"type":"SoundData"})"));
    assets.Write(std::string(E) + "b.json", ManagerJson(R"({"type":"SoundData"})"));
    engine::LogCapture log;
    // Unlike a repeated component, a repeated manager record is reported by the exception alone.
    EXPECT_THROW(Store::Initialization(), DataLoadError);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EntitiesDataManagerTest, EmptyOrUnknownEntryIsLoggedAndSkipped) {
    struct Case {
        // The three bad entries are a null, an unknown type name and an object with no type at
        // all. Each is followed by a good component, which must still load.
        const char* entry;
    } cases[] = {{"null"}, {R"({"type":"NoSuchComponent","X":1})"}, {R"({"MergeItemId":3})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        engine::ResetStatics();
        TempAssets local;
        local.Write(std::string(E) + "4.json",
                    EntityJson(4, "Equipment", "item",
                               std::string("[") + c.entry + R"(,{"type":"MergeDataComponent","MergeItemId":5}])"));
        engine::LogCapture log;
        EXPECT_EQ(Store::GetComponent<MergeDataComponent>(4).MergeItemId, 5);
        EXPECT_EQ(log.Count("Entity 4 has wrong component"), 1);
        // One stored component means the bad entry left nothing behind, not even an empty slot.
        EXPECT_EQ(Store::GetEntity(4)->TypeToData.size(), 1u);
    }
}

TEST_F(EntitiesDataManagerTest, AbsentComponentGivesEmptyRecordAndAbsentClassRecordNothing) {
    assets.Write(std::string(E) + "9.json", EntityJson(9, "Personage", "bare"));
    engine::LogCapture log;

    // For a value record the caller can't tell absent from default by the result, so HasComponent
    // is needed to know. Class records such as QuestData come back null instead.
    auto ability = Store::GetComponent<AbilityComponentData>(9);
    EXPECT_EQ(ability.SpellId, 0);
    EXPECT_EQ(ability.Cooldown, 0);
    EXPECT_TRUE(ability.ShellPrefab.empty());
    EXPECT_EQ(ability.Type, AbilityType::UseSpell);
    EXPECT_FALSE(Store::HasComponent<PersonageComponentData>(9));
    EXPECT_EQ(Store::GetComponent<QuestData>(9), nullptr);
    EXPECT_EQ(Store::GetComponent<CharacteristicBoostList>(9), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EntitiesDataManagerTest, MissingEntityLogsOncePerCallAndTypeLookupStaysQuiet) {
    assets.Write(std::string(E) + "1.json", EntityJson(1, "Resource", "one"));
    engine::LogCapture log;

    EXPECT_EQ(Store::GetEntityType(999), EntityType::None);
    EXPECT_FALSE(Store::GetEntityIgnoreMissing(999));
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(Store::GetEntity(999), nullptr);
    EXPECT_EQ(Store::GetEntity(999), nullptr);
    EXPECT_EQ(Store::GetComponent<RarityTypeComponent>(999).RarityType, RarityType::Common);
    EXPECT_FALSE(Store::HasComponent<RarityTypeComponent>(999));
    // Four calls log here: two GetEntity, one GetComponent and one HasComponent. Repeats are not
    // suppressed, so code that expects misses should use GetEntityIgnoreMissing, which logged
    // nothing above.
    EXPECT_EQ(log.Count("Missing entity 999"), 4);
    EXPECT_EQ(log.Lines()[0].first, engine::LogLevel::Error);
}

TEST_F(EntitiesDataManagerTest, ValueRecordsAreCopiesClassRecordsAreShared) {
    assets.Write(std::string(E) + "5.json",
                 EntityJson(5, "Quest", "quest",
                            R"([{"type":"QuestData","QuestId":12,"Reward":{"Cost":[{"ResourceType":25,"Count":3}]}},
                                {"type":"PersonageComponentData","Abilities":[1,2]}])"));
    auto copy = Store::GetComponent<PersonageComponentData>(5);
    // Changes only the caller's copy; the next lookup still gives 1 and 2.
    copy.Abilities.push_back(3);
    EXPECT_EQ(Store::GetComponent<PersonageComponentData>(5).Abilities, (std::vector<int>{1, 2}));

    auto quest = Store::GetComponent<QuestData>(5);
    ASSERT_TRUE(quest);
    // Both lookups return the same object, so a change made through one pointer would be seen by
    // the other holders.
    EXPECT_EQ(quest, Store::GetComponent<QuestData>(5));
    EXPECT_EQ(quest->QuestId, 12);
    ASSERT_EQ(quest->Reward.Cost.size(), 1u);
    EXPECT_EQ(quest->Reward.Cost[0], Cost(25, 3));

    auto components = Store::GetAllComponentsToAdd(5);
    ASSERT_TRUE(components);
    EXPECT_EQ(components->size(), 2u);
    // An unknown entity gives an empty optional, which a caller can tell from an entity with an
    // empty list.
    EXPECT_FALSE(Store::GetAllComponentsToAdd(6).has_value());
}

TEST_F(EntitiesDataManagerTest, ManagerDataAbsentAnswersNothingPresentAnswersTheRecord) {
    // The record sits in a subfolder and is found by its type alone, so file names and folders
    // play no part in the lookup.
    assets.Write(std::string(E) + "m/sound.json", ManagerJson(R"({"type":"SoundData","Volumes":{"Boom":0.25}})"));
    EXPECT_EQ(Store::GetManagerData<PrefabsManagerData>(), nullptr);
    auto sound = Store::GetManagerData<SoundData>();
    ASSERT_TRUE(sound);
    EXPECT_FLOAT_EQ(sound->Volumes.at("Boom"), 0.25f);
}

TEST_F(EntitiesDataManagerTest, ResetStaticsGivesAFreshStore) {
    assets.Write(std::string(E) + "1.json", EntityJson(1, "Resource", "one"));
    EXPECT_TRUE(Store::GetEntityIgnoreMissing(1));
    engine::ResetStatics();
    // Has to come after the reset so that the next load reads this empty root instead of the files
    // written above.
    TempAssets empty;
    // Asked before the lookup below, because any getter would start the load.
    EXPECT_FALSE(Store::Initialized());
    EXPECT_FALSE(Store::GetEntityIgnoreMissing(1));
}

}  // namespace
}  // namespace qel::test
