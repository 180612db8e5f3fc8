// The effect bench on a unit: a spell's effects under the source "10", the receiver's list
// refreshed every frame, and aura removal by aura and by the source "100".
#include "combat/auras/Aura.h"
#include "combat/auras/AuraHolder.h"
#include "combat/spells/SpellTestSupport.h"
#include "devtools/battle/EffectTest.h"

namespace qel::test {
namespace {

constexpr int kTenSecondAura = 9302;  // its effect: a 100 s shield

class EffectBench : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        UnitOptions o;
        o.entity = kCasterUnit;
        caster = MakeCaster(o, false, {0, 0, 0}, true);
        holder = caster.auras;
        // On the receiver's object, as on a unit; the holder sits on its parent.
        bench = caster.unit.receiver->gameObject()->AddComponent<devtools::EffectTest>();
        bench->spellId = kTenSecondAura;
        engine::Engine::Frame();
    }
    SourceData From(const std::string& id) { return SourceData(id, caster.unit.health, false, 0); }
    Caster caster;
    AuraHolder* holder = nullptr;
    devtools::EffectTest* bench = nullptr;
};

TEST_F(EffectBench, AppliesTheSpellUnderItsOwnSourceAndListsTheEffectsEveryFrame) {
    EXPECT_EQ(bench->receiver.get(), caster.unit.receiver);
    EXPECT_EQ(bench->auraHolder.get(), holder);
    bench->AddEffect();
    EXPECT_TRUE(caster.unit.receiver->HasSource(devtools::EffectTest::EFFECT_SOURCE_ID));
    EXPECT_TRUE(bench->effects.empty());  // until the next frame
    engine::Engine::Frame();
    EXPECT_FALSE(bench->effects.empty());
    EXPECT_EQ(bench->effects, caster.unit.receiver->GetAllEffects());

    bench->spellId = 424242;  // no such spell: nothing more
    bench->AddEffect();
    engine::Engine::Frame();
    EXPECT_EQ(bench->effects.size(), caster.unit.receiver->GetAllEffects().size());
}

TEST_F(EffectBench, RemovesTheChosenAuraOrEveryAuraOfItsSourceAndNothingWithoutOne) {
    bench->MoveFromAura();
    bench->RemoveAura();
    auto ours = holder->CreateAura(kTenSecondAura, From(devtools::EffectTest::AURA_SOURCE_ID));
    auto other = holder->CreateAura(kTenSecondAura, From("7"));
    ASSERT_TRUE(ours && other);
    bench->RemoveAura();  // no aura chosen yet
    EXPECT_EQ(holder->AurasOf("7").size(), 1u);

    bench->currentAura = other;
    bench->RemoveAura();
    EXPECT_TRUE(holder->AurasOf("7").empty());
    EXPECT_EQ(holder->AurasOf(devtools::EffectTest::AURA_SOURCE_ID).size(), 1u);
    bench->RemoveAuraSourceId();
    EXPECT_TRUE(holder->AurasOf(devtools::EffectTest::AURA_SOURCE_ID).empty());
}

}  // namespace
}  // namespace qel::test
