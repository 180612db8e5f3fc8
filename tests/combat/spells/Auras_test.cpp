// Auras on a caster's holder: their ticks, their end, one per source and spell, the
// holder's death, and the range narrower than the search.
#include "combat/auras/Aura.h"
#include "combat/auras/AuraHolder.h"
#include "combat/spells/SpellTestSupport.h"

namespace qel::test {
namespace {

constexpr int kTenSecondAura = 9302;  // 10 s, every 2 s, range 5, a 100 s shield of 10
constexpr int kOneOffAura = 3006;     // 12 s, every 3 s, range 5, heal 4

class AuraTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        UnitOptions o;
        o.entity = kCasterUnit;
        caster = MakeCaster(o, false, {0, 0, 0}, true);
        holder = caster.auras;
    }
    SourceData From(const std::string& id) { return SourceData(id, caster.unit.health, false, 0); }
    static void Run(double seconds) {
        for (int i = 0; i < Frames(seconds); ++i) engine::Engine::Frame();
    }
    Caster caster;
    AuraHolder* holder = nullptr;
};

TEST_F(AuraTest, TicksEveryPeriodAndItsEndTakesTheEffectsAway) {
    auto ally = MakeTarget(HealthType::Ally, {2, 0, 0}, "Ally");
    auto aura = holder->CreateAura(kTenSecondAura, From("src"));
    std::vector<double> ticks;
    double now = 0;
    aura->OnAuraSuccesTick.Add(engine::HandlerKey(this), [&](Aura*) { ticks.push_back(now); });
    for (int i = 0; i < Frames(9.9); ++i) {
        engine::Engine::Frame();
        now += 1.0 / 60;
    }
    ASSERT_EQ(ticks.size(), 4u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_GT(ticks[i], 2.0 * static_cast<double>(i + 1));
        EXPECT_LT(ticks[i], 2.0 * static_cast<double>(i + 1) + 0.2);
    }
    EXPECT_TRUE(ally.receiver->HasSource(aura->AuraId()));
    Run(0.3);
    EXPECT_EQ(ticks.size(), 4u);  // the end at 10 s comes before a fifth tick
    EXPECT_FALSE(aura->IsWork());
    EXPECT_FALSE(ally.receiver->HasSource(aura->AuraId()));
    EXPECT_TRUE(holder->AurasOf("src").empty());
}

TEST_F(AuraTest, OnePerSourceAndSpellTwoForTwoSources) {
    auto first = holder->CreateAura(kTenSecondAura, From("a"));
    Run(1);
    auto again = holder->CreateAura(kTenSecondAura, From("a"));
    EXPECT_EQ(again, first);
    EXPECT_TRUE(Logged("Aura already active"));
    auto other = holder->CreateAura(kTenSecondAura, From("b"));
    EXPECT_NE(other, first);
    Run(9.05);  // the first keeps its own timer: gone at 10 s, the other at 11 s
    EXPECT_FALSE(first->IsWork());
    EXPECT_TRUE(other->IsWork());
    holder->RemoveAurasBySourceId("b");
    EXPECT_FALSE(other->IsWork());
}

TEST_F(AuraTest, TheHoldersDeathEndsItsAurasAndTheirEffects) {
    auto ally = MakeTarget(HealthType::Ally, {2, 0, 0}, "Ally");
    auto aura = holder->CreateAura(kTenSecondAura, From("src"));
    Run(2.1);
    ASSERT_TRUE(ally.receiver->HasSource(aura->AuraId()));
    caster.unit.health->Death();
    EXPECT_FALSE(aura->IsWork());
    EXPECT_FALSE(ally.receiver->HasSource(aura->AuraId()));
}

TEST_F(AuraTest, AUnitInsideTheSearchButBeyondTheRangeIsLeftOut) {
    auto nearUnit = MakeTarget(HealthType::Ally, {4, 0, 0}, "Near");
    auto farUnit = MakeTarget(HealthType::Ally, {8, 0, 0}, "Far");  // the search reaches 20
    auto aura = holder->CreateAura(kTenSecondAura, From("src"));
    Run(2.1);
    EXPECT_TRUE(nearUnit.receiver->HasSource(aura->AuraId()));
    EXPECT_FALSE(farUnit.receiver->HasSource(aura->AuraId()));
}

TEST_F(AuraTest, AnAuraCastWithoutAHolderIsRefused) {
    caster.caster->auraHolder = nullptr;
    engine::Destroy(holder);
    engine::Engine::Frame();
    EXPECT_FALSE(caster.caster->CastSpell(kOneOffAura, From("src"), nullptr, true, true, false));
}

}  // namespace
}  // namespace qel::test
