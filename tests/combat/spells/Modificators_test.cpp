/*
 * Modifiers are registered on a Modificators component under a source id and a spell id, and
 * GetModifiedSpellData answers with a changed copy of the spell's record. Most tests add modifiers
 * to a fresh component, request the spell and compare the copy with the base values, cooldown 10
 * and one heal of 10. Refused or unusable modifiers leave the data as it was and are recognised by
 * their log line. The last test needs no component: it checks two derived properties of a zone
 * record.
 */
#include "SpellTestSupport.h"
#include "combat/modifiers/Modificators.h"
#include "combat/modifiers/ModificatorsValueFunctions.h"
#include "combat/spells/SpellDataExtensions.h"
#include "core/data/EntitiesDataManager.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

constexpr int kSelfHeal = 9201;  // Cooldown 10, one Heal 10 with id "heal"

// The defaults give a flat, non-replacing modifier tied to no effect, so a test row spells out
// just what differs.
ModificatorData Mod(ModificatorType type, float value, bool percent = false, bool replace = false,
                    ReplaceType resolve = ReplaceType::None, std::string uniqueId = "") {
    ModificatorData m;
    m.Type = type;
    m.Value = value;
    m.IsPercent = percent;
    m.Replace = replace;
    m.ReplaceResolveType = resolve;
    m.UniqueId = std::move(uniqueId);
    return m;
}

class ModifierTest : public SpellTest {
protected:
    // A new object per call keeps the modifiers and cached results of one case away from the next,
    // even under the same source id.
    Modificators* Mods() {
        auto* go = engine::GameObject::Create("Modified");
        return go->AddComponent<Modificators>();
    }
};

TEST_F(ModifierTest, AnUnknownSpellIsAnEmptyRecordAndCopiesAreIndependent) {
    SpellData none = SpellDataExtensions::GetModifiedSpellData(123456, nullptr);
    EXPECT_EQ(none.AttackType, SpellAttackType::None);
    EXPECT_TRUE(none.Effects.empty());
    EXPECT_TRUE(Logged("Entity is null 123456"));

    SpellData copy = SpellDataExtensions::GetModifiedSpellData(kSelfHeal, nullptr);
    ASSERT_EQ(copy.Effects.size(), 1u);
    // Writes into both the effect list and a plain field; the second request must still see 10 and
    // 10, so the list may not be shared with the stored record.
    copy.Effects[0].Value = 99;
    copy.Cooldown = 1;
    SpellData again = SpellDataExtensions::GetModifiedSpellData(kSelfHeal, nullptr);
    EXPECT_EQ(again.Effects[0].Value, 10);
    EXPECT_EQ(again.Cooldown, 10);
}

struct ValueRow {
    const char* name;
    std::vector<ModificatorData> mods;
    float expected;
};

TEST_F(ModifierTest, ValuesCombineReplacersFirstThenFlatThenPercent) {
    // From the base of 10: (10 + 2) * 1.5 = 18, where percent first would give 17. With replacers
    // the base drops out: the higher of 4 and 7 plus 1 is 8, the lower plus 1 is 5, and without a
    // resolve type the first one, 4, plus 1 is 5.
    const ValueRow rows[] = {
        {"flat and percent", {Mod(ModificatorType::SpellDataCooldown, 2), Mod(ModificatorType::SpellDataCooldown, 0.5f, true)}, 18},
        {"higher of two replacers",
         {Mod(ModificatorType::SpellDataCooldown, 4, false, true), Mod(ModificatorType::SpellDataCooldown, 7, false, true, ReplaceType::HigherValue),
          Mod(ModificatorType::SpellDataCooldown, 1)}, 8},
        {"lower of two replacers",
         {Mod(ModificatorType::SpellDataCooldown, 4, false, true), Mod(ModificatorType::SpellDataCooldown, 7, false, true, ReplaceType::LowerValue),
          Mod(ModificatorType::SpellDataCooldown, 1)}, 5},
        {"first replacer", {Mod(ModificatorType::SpellDataCooldown, 4, false, true), Mod(ModificatorType::SpellDataCooldown, 7, false, true),
          Mod(ModificatorType::SpellDataCooldown, 1)}, 5},
    };
    for (const auto& row : rows) {
        auto* mods = Mods();
        mods->AddModificator("source", kSelfHeal, row.mods);
        EXPECT_FLOAT_EQ(mods->GetModifiedSpellData(kSelfHeal).Cooldown, row.expected) << row.name;
    }
}

TEST_F(ModifierTest, AttackTypeNeedsAReplacerAndMissingRowsChangeNothing) {
    auto* flat = Mods();
    // An attack type is a choice, not an amount, so a flat 1 is refused and logged instead of
    // being added.
    flat->AddModificator("a", kSelfHeal, {Mod(ModificatorType::SpellDataAttackType, 1)});
    EXPECT_EQ(flat->GetModifiedSpellData(kSelfHeal).AttackType, SpellAttackType::None);
    EXPECT_TRUE(Logged("The modificator must have replace parameter for 9201"));

    auto* replace = Mods();
    // The value is read as the number of an enum entry: 7 comes back as Zone.
    replace->AddModificator("a", kSelfHeal, {Mod(ModificatorType::SpellDataAttackType, 7, false, true)});
    EXPECT_EQ(replace->GetModifiedSpellData(kSelfHeal).AttackType, SpellAttackType::Zone);

    auto* radius = Mods();
    radius->AddModificator("a", kSelfHeal, {Mod(ModificatorType::SpellDataSecondRadius, 5)});
    EXPECT_EQ(radius->GetModifiedSpellData(kSelfHeal).SecondRadius, 0);
    EXPECT_TRUE(Logged("Missing modificator functions SpellDataSecondRadius"));
}

TEST_F(ModifierTest, EffectModifiersFindTheirEffectByUniqueId) {
    auto* known = Mods();
    // The id picks the effect within the spell: half of 10 on top makes 15.
    known->AddModificator("a", kSelfHeal, {Mod(ModificatorType::EffectDataValue, 0.5f, true, false, ReplaceType::None, "heal")});
    EXPECT_FLOAT_EQ(known->GetModifiedSpellData(kSelfHeal).Effects[0].Value, 15);

    auto* unknown = Mods();
    // Applied to the wrong effect, this flat 3 would show as 13; the heal has to stay at 10.
    unknown->AddModificator("a", kSelfHeal, {Mod(ModificatorType::EffectDataValue, 3, false, false, ReplaceType::None, "nope")});
    SpellData data = unknown->GetModifiedSpellData(kSelfHeal);
    ASSERT_EQ(data.Effects.size(), 1u);
    EXPECT_EQ(data.Effects[0].Value, 10);
    EXPECT_TRUE(Logged("UniqueEffectId not exists nope"));
}

TEST_F(ModifierTest, FullEffectsReplaceByIdAppendNewOnesAndSkipUnnamedOnes) {
    ModificatorData full = Mod(ModificatorType::FullEffect, 0);
    // Three outcomes in one modifier: "heal" exists and is replaced, "burn" is new and is
    // appended, and the shield has no id and is dropped, which leaves two effects.
    full.Effects = {MakeEffect(EffectType::Heal, 30, 0), MakeEffect(EffectType::Damage, 5, 0), MakeEffect(EffectType::Shield, 1, 0)};
    full.Effects[0].UniqueEffectId = "heal";
    full.Effects[1].UniqueEffectId = "burn";
    auto* mods = Mods();
    mods->AddModificator("a", kSelfHeal, {full});
    // The second request guards against changes piling up: if "burn" were appended to a kept list
    // again, the size would be 3.
    for (int request = 0; request < 2; ++request) {
        SpellData data = mods->GetModifiedSpellData(kSelfHeal);
        ASSERT_EQ(data.Effects.size(), 2u);
        EXPECT_EQ(data.Effects[0].Value, 30);
        EXPECT_EQ(data.Effects[1].UniqueEffectId, "burn");
    }
    EXPECT_TRUE(Logged("UniqueEffectId is empty"));
    EXPECT_EQ(SpellDataExtensions::GetModifiedSpellData(kSelfHeal, nullptr).Effects[0].Value, 10);
}

TEST_F(ModifierTest, ASourceIdIsRegisteredOnceAndItsRemovalDropsTheCache) {
    auto* mods = Mods();
    std::vector<int> added, removed;
    // Both events carry the spell id, not the source id.
    mods->OnAddModificator.Add(this, [&](int id) { added.push_back(id); });
    mods->OnRemoveModificator.Add(this, [&](int id) { removed.push_back(id); });
    mods->AddModificator("a", kSelfHeal, {Mod(ModificatorType::SpellDataCooldown, 2)});
    // The id "a" is taken, so this 50 is dropped whole: the cooldown is 10 + 2 = 12 and no second
    // add event fires.
    mods->AddModificator("a", kSelfHeal, {Mod(ModificatorType::SpellDataCooldown, 50)});
    EXPECT_TRUE(Logged("Source id for modificator is already exists : a"));
    EXPECT_EQ(mods->GetModifiedSpellData(kSelfHeal).Cooldown, 12);
    // The 12 was requested just before, so a result kept past the removal would show up here as 12
    // instead of 10.
    mods->RemoveModificator("a");
    EXPECT_EQ(mods->GetModifiedSpellData(kSelfHeal).Cooldown, 10);
    mods->RemoveModificator("a");
    EXPECT_TRUE(Logged("SourceId does not exists : a"));
    EXPECT_EQ(added, std::vector<int>{kSelfHeal});
    EXPECT_EQ(removed, std::vector<int>{kSelfHeal});
}

TEST_F(ModifierTest, AConeSitsAtItsCasterAndOnlyAConeBlocksRotation) {
    // The fields keep what was written to them; the zone type decides what the two getters report.
    // As a cone, the same record moves from the target to the caster and its rotation block takes
    // effect.
    SpellZoneData z;
    z.ZonePosition = SpellZonePosition::TargetPosition;
    z.BlockRotate = true;
    EXPECT_EQ(z.GetSpellZonePosition(), SpellZonePosition::TargetPosition);
    EXPECT_FALSE(z.BlockRotateProperty());
    z.ZoneType = SpellZoneType::Cone;
    EXPECT_EQ(z.GetSpellZonePosition(), SpellZonePosition::CasterPosition);
    EXPECT_TRUE(z.BlockRotateProperty());
}

}  // namespace
}  // namespace qel::test
