/*
 * Sends data records through JSON and back and checks what returns. Components and manager data
 * are held by pointers to a base type, so the JSON carries a "type" name that picks the concrete
 * record on reading, and the tests cast each pointer back before they look at its fields. One test
 * declares a record of its own, which has to be added under its name before JSON of that type can
 * be read. The remaining cases cover input that names no known record and members absent from the
 * JSON.
 */
#include "core/data/RecordCodec.h"

#include <gtest/gtest.h>

#include "core/data/ComponentRecords.h"
#include "core/data/EntityData.h"
#include "core/data/ManagerRecords.h"
#include "core/data/RecordRegistration.h"
#include "core/serialization/EasySerializer.h"
#include "data/DataTestSupport.h"

namespace qel::test {
namespace {

class RecordCodecTest : public DataTest {};

// Returns a reference into the record the pointer holds, so it is valid only as long as that
// record lives. A null pointer or a different concrete type makes the cast null and throws, which
// ends the test with a message instead of reading through null.
template <class T>
const T& As(const std::shared_ptr<IEComponentData>& p) {
    auto* t = dynamic_cast<const T*>(p.get());
    if (!t) throw std::runtime_error("wrong record type");
    return *t;
}

TEST_F(RecordCodecTest, EntityWithMixedComponentsRoundTrips) {
    EntityData e;
    e.Id = 1201;
    e.Type = EntityType::Location;
    e.ItemNameShort = "Trenches";
    auto rarity = std::make_shared<RarityTypeComponent>();
    rarity->RarityType = RarityType::Epic;
    auto boosts = std::make_shared<CharacteristicBoostList>();
    boosts->AddBoost({});
    boosts->Boosts[0].CharacteristicID = 1;
    boosts->Boosts[0].Value = 100;
    boosts->Boosts[0].PercentValue = 0.2f;
    auto view = std::make_shared<LocationViewDataComponent>();
    view->Number = 2;
    view->BgColor = {10, 20, 30, 255};
    view->EnemyPos = {1.5f, -2, 0};
    auto spell = std::make_shared<SpellData>();
    spell->AttackType = SpellAttackType::Zone;
    spell->SpellZoneData.ZoneType = SpellZoneType::Cone;
    EffectData effect;
    effect.Type = EffectType::CharacteristicChange;
    // The effect and the entity share this one list object. The JSON therefore holds its content
    // twice, once nested here and once as component 1, and both copies are checked after reading.
    effect.AdditionalComponents.push_back(boosts);
    spell->Effects.push_back(effect);
    e.Components = {rarity, boosts, view, spell};

    std::string text = EasySerializer::Serialize(e);
    auto tree = nlohmann::json::parse(text);
    // Array positions follow the order of e.Components, so 0 is the rarity and 3 the spell. Enum
    // values are expected by name, not by number.
    EXPECT_EQ(tree["Components"][0]["type"], "RarityTypeComponent");
    EXPECT_EQ(tree["Components"][0]["RarityType"], "Epic");
    EXPECT_EQ(tree["Components"][3]["Effects"][0]["AdditionalComponents"][0]["type"], "CharacteristicBoostList");

    auto back = EasyDeserializer::Deserialize<EntityData>(text);
    EXPECT_EQ(back.Id, 1201);
    EXPECT_EQ(back.Type, EntityType::Location);
    ASSERT_EQ(back.Components.size(), 4u);
    EXPECT_EQ(As<RarityTypeComponent>(back.Components[0]).RarityType, RarityType::Epic);
    EXPECT_EQ(As<CharacteristicBoostList>(back.Components[1]).Boosts, boosts->Boosts);
    EXPECT_EQ(As<LocationViewDataComponent>(back.Components[2]).BgColor, view->BgColor);
    EXPECT_EQ(As<LocationViewDataComponent>(back.Components[2]).EnemyPos, view->EnemyPos);
    const auto& s = As<SpellData>(back.Components[3]);
    EXPECT_EQ(s.SpellZoneData.ZoneType, SpellZoneType::Cone);
    ASSERT_EQ(s.Effects.size(), 1u);
    ASSERT_EQ(s.Effects[0].AdditionalComponents.size(), 1u);
    EXPECT_EQ(As<CharacteristicBoostList>(s.Effects[0].AdditionalComponents[0]).Boosts[0].Value, 100.f);
    // Writing the read entity again must give the same text, which also covers written fields that
    // no check above names.
    EXPECT_EQ(EasySerializer::Serialize(back), text);
}

TEST_F(RecordCodecTest, ManagerRecordWithOrderedListKeyedMapRoundTrips) {
    WindowsViewDataManager v;
    v.ResourceTypeStyleDatas.push_back({{1016}, {}});
    // The key {25, 7} is added after {1016} although it sorts before it, so a reader that ordered
    // entries by key would swap the two and fail below.
    v.ResourceTypeStyleDatas.push_back({{25, 7}, {}});
    v.ResourceTypeStyleDatas[1].Value.Glow = {1, 2, 3, 4};
    v.RarityColors[RarityType::Rare].Back = {9, 9, 9, 9};
    // Held by the base pointer, so the writer has to find the concrete type at run time to fill in
    // "type".
    std::shared_ptr<IEManagerData> p = std::make_shared<WindowsViewDataManager>(v);
    auto j = json::ToTree(p);
    EXPECT_EQ(j["type"], "WindowsViewDataManager");
    EXPECT_TRUE(j["RarityColors"].contains("Rare"));

    std::shared_ptr<IEManagerData> back;
    ASSERT_TRUE(json::FromTree(j, back));
    auto* w = dynamic_cast<WindowsViewDataManager*>(back.get());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->ResourceTypeStyleDatas.size(), 2u);  // order kept
    EXPECT_EQ(w->ResourceTypeStyleDatas[0].Key, std::vector<int>{1016});
    EXPECT_EQ(w->ResourceTypeStyleDatas[1].Key, (std::vector<int>{25, 7}));
    EXPECT_EQ(w->ResourceTypeStyleDatas[1].Value.Glow, (Color32{1, 2, 3, 4}));
    EXPECT_EQ(w->RarityColors.at(RarityType::Rare).Back, v.RarityColors.at(RarityType::Rare).Back);
}

TEST_F(RecordCodecTest, UnknownOrUntypedRecordReadsAsNothing) {
    // A JSON null, an unknown name, an object without "type" and a bare number must each give a
    // null pointer. An exception would fail the test as well.
    for (const char* text : {"null", R"({"type":"Nope"})", R"({"RarityType":"Rare"})", "5"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadComponent(nlohmann::json::parse(text)), nullptr);
    }
    EXPECT_TRUE(WriteComponent(nullptr).is_null());
}

}  // namespace

// A record a subsystem adds for itself, as it would from its own folder.
struct SubsystemTestRecord : IEComponentData {
    // The default differs from the 7 in the test's JSON, so a member that was not read would show.
    int Power = 1;
    std::string Tag;
};
// Boost.Describe sees only the members listed here; the empty parentheses say there is no
// described base. A new field has to be added to this list to be visible through the description.
BOOST_DESCRIBE_STRUCT(SubsystemTestRecord, (), (Power, Tag))

namespace {

TEST_F(RecordCodecTest, ARecordAddedByItsSubsystemReadsWritesAndChecksByName) {
    const auto text = R"({"type":"SubsystemTestRecord","Power":7,"Tag":"x"})";
    AddComponentRecord<SubsystemTestRecord>("SubsystemTestRecord");
    AddComponentRecord<SubsystemTestRecord>("SubsystemTestRecord");  // a second add is ignored
    // The cast gives null both when nothing was read and when another type came back, so one
    // assertion covers both.
    auto record = std::dynamic_pointer_cast<SubsystemTestRecord>(ReadComponent(nlohmann::json::parse(text)));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Power, 7);
    EXPECT_EQ(record->Tag, "x");
    // Compared as parsed trees, so key order and spacing in the literal do not matter.
    EXPECT_EQ(WriteComponent(record.get()), nlohmann::json::parse(text));

    const auto* info = ComponentRegistry::Find("SubsystemTestRecord");
    ASSERT_NE(info, nullptr);
    FieldProblems problems;
    // The misspelt Powr matches no member, and the check has to leave at least one problem for it.
    info->check(nlohmann::json::parse(R"({"type":"SubsystemTestRecord","Powr":1})"), "c", problems);
    EXPECT_FALSE(problems.empty());
}

TEST_F(RecordCodecTest, MissingMembersKeepConstructorValues) {
    auto record = ReadComponent(nlohmann::json::parse(R"({"type":"LocationLevelDataComponent","LevelCount":4})"));
    ASSERT_TRUE(record);
    EXPECT_EQ(As<LocationLevelDataComponent>(record).LevelCount, 4);
    // An empty object is valid input and leaves Count at its starting 1, not at 0.
    auto reward = EasyDeserializer::Deserialize<LocationLevelVictoryRewardData>(std::string_view("{}"));
    EXPECT_EQ(reward.Count, 1);
    auto upgrades = ReadManagerData(nlohmann::json::parse(R"({"type":"PlayerUpgradeManageData"})"));
    ASSERT_TRUE(upgrades);
    EXPECT_EQ(dynamic_cast<PlayerUpgradeManageData&>(*upgrades).AllCostMultiplier, 1.f);
}

}  // namespace
}  // namespace qel::test
