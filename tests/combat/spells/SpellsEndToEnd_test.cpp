/*
 * Casts six spells by id in a small complete scene and checks the order of their events and what
 * they leave on the units. Cast builds the scene, starts the spell on a fitting target, lets six
 * seconds pass and returns the events with a text of the health values. The test rebuilds the
 * fixture between casts, so each one starts in a new scene, and it repeats some casts to compare
 * their texts.
 */
#include "SpellTestSupport.h"
#include "combat/auras/AuraHolder.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>
#include <fmt/format.h>

namespace qel::test {
namespace {

// The game's own spells, each started as an ability starts it, on the personage animator,
// between two teams on a floor with a wall.
class SpellsEndToEnd : public SpellTest {
protected:
    // `hits` is text, so two runs compare in one step and a failure prints every value.
    struct Outcome {
        std::vector<std::string> events;
        std::string hits;
    };

    Outcome Cast(int spellId) {
        auto* floor = engine::GameObject::Create("Floor");
        floor->AddComponent<engine::BoxCollider>()->setSize({40, 0.2f, 40});
        // Half the floor's height of 0.2 puts its top at y = 0, the height the units are placed
        // at.
        floor->transform()->setPosition({0, -0.1f, 0});
        auto* wall = engine::GameObject::Create("Wall");
        wall->setLayer(8);
        wall->AddComponent<engine::BoxCollider>()->setSize({6, 3, 0.5f});
        // Spans x from -11 to -5, clear of the straight lines from the caster to its targets.
        wall->transform()->setPosition({-8, 1.5f, 6});

        UnitOptions o;
        o.entity = kCasterUnit;
        o.name = "Caster";
        Caster c = MakeCaster(o, true, {0, 0, 0}, true);
        Unit ally = MakeTarget(HealthType::Ally, {2, 0, 1}, "Ally");
        // Takes the ally down to 50, so a heal has room to show; the test looks for that unhealed
        // value.
        ally.health->ChangeHealth(-150, nullptr, DamageType::None, false);
        std::vector<Unit> enemies = {MakeTarget(HealthType::Enemy, {0, 0, 10}, "Enemy1"),
                                     MakeTarget(HealthType::Enemy, {1, 0, 11}, "Enemy2"),
                                     MakeTarget(HealthType::Enemy, {-1, 0, 12}, "Enemy3")};
        SpellData data = SpellDataExtensions::GetModifiedSpellData(spellId, nullptr);
        // An ally spell aims at the wounded ally, other spells at the nearest enemy.
        const Unit& aim = data.Target == HealthType::Ally ? ally : enemies[0];

        Outcome out;
        c.caster->OnStartAnimation.Add(this, [&] { out.events.push_back("OnStartAnimation"); });
        c.caster->OnCastSpell.Add(this, [&](int) { out.events.push_back("OnCastSpell"); });
        c.caster->OnEndAnimation.Add(this, [&] { out.events.push_back("OnEndAnimation"); });
        EXPECT_TRUE(c.caster->StartCastSpellWithAnimation(spellId, Source(c), Main(aim), false, false, false));
        engine::Engine::RunFrames(Frames(6));
        out.hits = fmt::format("ally {:.2f} shield {:.2f}", ally.health->CurrentHealth(), ally.shield->CurrentShieldCapacity());
        for (const auto& e : enemies) out.hits += fmt::format(" | {} {:.2f}", e.go->name(), e.health->CurrentHealth());
        return out;
    }
};

TEST_F(SpellsEndToEnd, EveryAbilitySpellRaisesItsEventsInOrderAndLands) {
    const std::vector<std::string> order = {"OnStartAnimation", "OnCastSpell", "OnEndAnimation"};
    std::map<int, std::string> firstRun;
    for (int spell : {3001, 3002, 3003, 3004, 3005, 3006}) {
        Outcome out = Cast(spell);
        EXPECT_EQ(out.events, order) << spell;
        firstRun[spell] = out.hits;
        // Does by hand what the framework does between tests. SetUp comes last, so the framework's
        // final TearDown finds a fixture that is up.
        TearDown();
        SetUp();
    }
    // Here and for the enemies npos is the good result: the text of an untouched unit must be
    // absent. 3006 is checked for its events alone.
    EXPECT_EQ(firstRun[3001].find("ally 50.00 "), std::string::npos) << firstRun[3001];  // healed
    EXPECT_NE(firstRun[3002].find("shield 40.00"), std::string::npos) << firstRun[3002];
    for (int spell : {3003, 3004, 3005})
        EXPECT_EQ(firstRun[spell].find("Enemy1 100.00"), std::string::npos) << spell << ": " << firstRun[spell];
    // One seed, one battle.
    for (int spell : {3003, 3004, 3005}) {
        // The texts must agree to two decimals, so anything random in a cast has to repeat after
        // SetUp.
        EXPECT_EQ(Cast(spell).hits, firstRun[spell]) << spell;
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace qel::test
