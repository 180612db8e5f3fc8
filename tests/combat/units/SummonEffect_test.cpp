// The Summon effect end to end on flat ground: units made beside their master, sides and
// searches set from the master, fights between the two sides' summons while personages
// are left alone by the allied ones, and every unit of an effect gone when it ends.
#include "combat/spells/SpellCaster.h"
#include "combat/units/UnitTestSupport.h"
#include "combat/units/summons/SummonedUnit.h"
#include "combat/units/summons/Summons.h"

namespace qel::test {
namespace {

inline constexpr int kCallTwo = 9801;  // two summons of 9411 for 6 s

class SummonEffectTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        engine::Templates::Register("9411000000001", [](engine::Transform* parent) {
            UnitBuild b;
            b.templateId = "9411000000001";
            b.entityId = 9411;
            b.summoned = true;
            b.searchRadius = 8;
            return UnitTemplates::Build(b, parent);
        });
        Floor();
    }
    // A master on `side` at `at`, facing `towards`, that casts the summon on itself.
    Unit Master(HealthType side, engine::Vector3 at, engine::Vector3 towards, const char* name) {
        UnitOptions o;
        o.entity = 9005;  // the caster fixture
        o.side = side;
        o.name = name;
        Unit m = MakeUnit(o);
        m.go->transform()->setPosition(at);
        m.go->transform()->setRotation(glm::quatLookAtLH(glm::normalize(towards - at), engine::Vector3(0, 1, 0)));
        m.go->AddComponent<SpellCaster>();
        return m;
    }
    static void Cast(Unit& m) {
        SourceData s("CallSource", m.health, false, 0);
        s.UpdatePower();
        ASSERT_TRUE(m.go->GetComponent<SpellCaster>()->CastSpell(kCallTwo, s, nullptr, true, true, false));
    }
    static std::vector<SummonedUnit*> Summoned(Unit& m) {
        auto* s = m.go->GetComponent<Summons>();
        return s ? s->Units() : std::vector<SummonedUnit*>{};
    }
};

TEST_F(SummonEffectTest, SummonsAppearAheadFightTheOtherSideAndEndWithTheirEffect) {
    Unit ally = Master(HealthType::Ally, {0, 0, -5}, {0, 0, 5}, "AllyMaster");
    Unit enemy = Master(HealthType::Enemy, {0, 0, 5}, {0, 0, -5}, "EnemyMaster");
    Cast(ally);
    auto allies = Summoned(ally);
    ASSERT_EQ(allies.size(), 2u);
    for (auto* u : allies) {
        EXPECT_LT(glm::distance(u->transform()->position(), engine::Vector3(0, 0, -4)), 2.0f);
        EXPECT_EQ(u->Health()->HealthType(), HealthType::Ally);
        auto* search = u->BattleUnit()->SearchTarget();
        EXPECT_TRUE(search->SearchOnlyBattleUnits);
        EXPECT_TRUE(search->AlwaysActiveSearch);
        EXPECT_EQ(u->Health()->CurrentHealth(), u->Health()->MaxHealth());
    }
    Run(1.5);
    const float enemyMasterHealth = enemy.health->CurrentHealth();
    for (auto* u : allies) EXPECT_NE(u->BattleUnit()->CurrentUnitState(), BattleUnitState::Battle) << "personages are left alone";

    Cast(enemy);
    auto enemies = Summoned(enemy);
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_FALSE(enemies[0]->BattleUnit()->SearchTarget()->SearchOnlyBattleUnits);
    std::vector<engine::Ref<Health>> everyone;
    for (auto* u : allies) everyone.emplace_back(u->Health());
    for (auto* u : enemies) everyone.emplace_back(u->Health());
    Run(3);
    EXPECT_EQ(enemy.health->CurrentHealth(), enemyMasterHealth) << "the allied summons never struck a personage";
    float damageTaken = 0;
    for (auto& h : everyone)
        if (h) damageTaken += h->MaxHealth() - h->CurrentHealth();
    EXPECT_GT(damageTaken, 0) << "the two sides fought";

    Run(4);  // both effects (6 s) are over
    engine::Engine::Frame();
    for (auto& h : everyone) EXPECT_FALSE(h) << "dead and released";
    EXPECT_TRUE(Summoned(ally).empty());
    EXPECT_TRUE(Summoned(enemy).empty());
}

}  // namespace
}  // namespace qel::test
