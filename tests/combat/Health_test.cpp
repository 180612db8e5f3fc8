// Health: every change through protection, immortality, resistance and shield; deaths;
// regeneration and auto-heal on game time; the saved fraction.
#include "CombatTestSupport.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/turns/TurnManager.h"
#include "combat/views/DamageView.h"
#include "combat/views/HealthBarColor.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Log.h"

#include <cmath>
#include <functional>
#include <limits>

namespace qel::test {
namespace {

// The returned change and the reported one are separate columns because they can differ. A hit of
// 50 on 10 health returns -10 but reports -50, and healing 10 at full health returns 0 but reports
// 10.
struct ChangeRow {
    const char* name;
    std::function<void(Unit&)> setup;
    float count;
    DamageType type;
    float delta;
    bool died;
    float health;
    std::optional<float> reported;  // none: OnChangeHealth not raised
    const char* number;             // the damage number's text, or "" for none
};

class ChangeHealthRows : public CombatTest, public ::testing::WithParamInterface<ChangeRow> {};

TEST_P(ChangeHealthRows, ChangesHealthAsTheRulesSay) {
    const auto& row = GetParam();
    // The ally: maximum 200, physical resistance 25 (reads 50 %).
    auto u = MakeUnit({.protection = true});
    if (row.setup) row.setup(u);
    // The setup may deal damage and so leave a number on the screen. Old numbers are cleared, and
    // the listener is added afterwards, so that just the change under test is counted.
    for (auto* v : engine::Find::ObjectsOfType<DamageView>()) engine::DestroyImmediate(v->gameObject());
    std::optional<float> reported;
    u.health->OnChangeHealth.Add(engine::HandlerKey(this),
                                 [&](float d, engine::GameObject*, engine::GameObject*) { reported = d; });
    auto [delta, died] = u.health->ChangeHealth(row.count, nullptr, row.type, false);
    EXPECT_NEAR(delta, row.delta, 1e-4);
    EXPECT_EQ(died, row.died);
    EXPECT_NEAR(u.health->CurrentHealth(), row.health, 1e-4);
    EXPECT_EQ(reported.has_value(), row.reported.has_value());
    // The previous check already fails when one side is missing, and this condition keeps the
    // empty optional from being read.
    if (reported && row.reported) {
        EXPECT_NEAR(*reported, *row.reported, 1e-4);
    }
    auto numbers = engine::Find::ObjectsOfType<DamageView>();
    if (std::string(row.number).empty()) {
        EXPECT_TRUE(numbers.empty());
    } else {
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_EQ(numbers[0]->countText->text, row.number);
    }
}

// Resistance halves the physical hit of 100 to 50. A shield of 20 takes its part of a hit of 30
// and lets 10 through. A protection charge is used before immortality is looked at, so the event
// is raised with 0, while immortality alone raises none. Rounding down moves a negative number
// away from zero, so -12.3 is shown as 13.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChangeHealthRows,
    ::testing::Values(
        ChangeRow{"physic_meets_resistance", nullptr, -100, DamageType::Physic, -50, false, 150, -50.0f, "50"},
        ChangeRow{"magic_without_resistance", nullptr, -30, DamageType::Magic, -30, false, 170, -30.0f, "30"},
        ChangeRow{"shield_breaks", [](Unit& u) { u.shield->AddShield("S", 20); }, -30, DamageType::None, -10, false,
                  190, -10.0f, "10"},
        ChangeRow{"shield_holds", [](Unit& u) { u.shield->AddShield("S", 50); }, -30, DamageType::None, 0, false, 200,
                  0.0f, ""},
        ChangeRow{"charge_beats_immortality",
                  [](Unit& u) {
                      u.protection->AddHitProtection(1);
                      u.health->SetImmortal(true);
                  },
                  -30, DamageType::None, 0, false, 200, 0.0f, ""},
        ChangeRow{"immortal_raises_nothing", [](Unit& u) { u.health->SetImmortal(true); }, -30, DamageType::None, 0,
                  false, 200, std::nullopt, ""},
        ChangeRow{"heal_at_full", nullptr, 10, DamageType::None, 0, false, 200, 10.0f, ""},
        ChangeRow{"overkill_reports_the_whole_hit",
                  [](Unit& u) { u.health->ChangeHealth(-190, nullptr, DamageType::None, false); }, -50,
                  DamageType::None, -10, true, 0, -50.0f, "10"},
        ChangeRow{"fraction_rounds_down", nullptr, -12.3f, DamageType::None, -12.3f, false, 187.7f, -12.3f, "13"},
        ChangeRow{"dead_ignores_all",
                  [](Unit& u) { u.health->ChangeHealth(-500, nullptr, DamageType::None, false); }, 50,
                  DamageType::None, 0, false, 0, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each kind of death is called twice to show that it counts once. Both raise the unit's own
// OnDeath, but a technical death skips the shared OnSomeDeath and removes the object.
TEST_F(CombatTest, DeathAndTechnicDeathTellDifferentStories) {
    struct Row {
        bool technic;
        int onDeath, onSome;
        bool killed;
        bool parked;  // gone from the scene
    } rows[] = {{false, 1, 1, true, false}, {true, 1, 0, false, true}};
    for (const auto& row : rows) {
        auto u = MakeUnit({.views = true});
        // The unit takes a hit first so that its bar is showing; otherwise the later check that
        // death hides it would prove nothing.
        u.health->ChangeHealth(-10, nullptr, DamageType::None, false);
        auto* container = u.health->HealthBarView()->container.get();
        ASSERT_TRUE(container->activeSelf());
        int onDeath = 0, onSome = 0;
        u.health->OnDeath.Add(engine::HandlerKey(this), [&](Health*) { ++onDeath; });
        Health::OnSomeDeath().Add(engine::HandlerKey(this), [&](Health*, int id) {
            ++onSome;
            EXPECT_EQ(id, kAlly);
        });
        // The raw pointer cannot tell whether the object still exists, but this reference turns
        // false once it is gone.
        engine::Ref<engine::GameObject> go(u.go);
        if (row.technic) {
            u.health->TechnicDeath();
            u.health->TechnicDeath();
        } else {
            u.health->Death();
            u.health->Death();
        }
        engine::Engine::Frame();
        EXPECT_EQ(onDeath, row.onDeath);
        EXPECT_EQ(onSome, row.onSome);
        // After a technical death the health component is gone with its object, so it is read only
        // in this branch.
        if (!row.parked) {
            EXPECT_EQ(u.health->IsKilled(), row.killed);
            EXPECT_EQ(u.health->GetEventValue("Kill"), 1.0f);
            EXPECT_FALSE(u.health->CanComplete("Kill"));
            EXPECT_FALSE(container->activeSelf());  // bars hide on death
            EXPECT_EQ(u.health->CurrentHealth(), 0);
        } else {
            EXPECT_FALSE(go);  // a unit is never parked: it is gone
        }
        // The event is static and outlives the pass, while the handler refers to a local counter.
        // It has to be removed before that counter goes out of scope.
        Health::OnSomeDeath().RemoveOwner(this);
    }
}

// The wait is longer than 2 s and at most 4 s. At 4 s on the clock just 2 s have passed since the
// second hit, so health is still 100. At 6 s the wait is over and the unit is back at 200.
TEST_F(CombatTest, AutoHealWaitsForTheLastChange) {
    auto u = MakeUnit({.autoHeal = true});
    u.health->ChangeHealth(-50, nullptr, DamageType::None, false);
    engine::Engine::RunSeconds(2.0);
    u.health->ChangeHealth(-50, nullptr, DamageType::None, false);  // restarts the wait
    engine::Engine::RunSeconds(2.0);
    EXPECT_NEAR(u.health->CurrentHealth(), 100, 1e-3);
    engine::Engine::RunSeconds(2.0);
    EXPECT_NEAR(u.health->CurrentHealth(), 200, 1e-3);
}

TEST_F(CombatTest, RegeneratesPerSecondOrPerOwnTurn) {
    CharacteristicBoostValue regen;
    regen.CharacteristicID = 4;
    regen.Value = 5;
    auto perSecond = MakeUnit({.name = "PerSecond"});
    perSecond.stats->AddBoost("Regen", std::vector{regen}, true);
    perSecond.health->ChangeHealth(-50, nullptr, DamageType::None, false);
    // The extra 0.05 s carries the clock past the third tick: 150 + 3 * 5 = 165.
    engine::Engine::RunSeconds(3.05);
    EXPECT_NEAR(perSecond.health->CurrentHealth(), 165, 1e-3);

    // The turn manager object is created before Initialization, after which InGameManager has to
    // be able to return it.
    engine::GameObject::Create("Turns")->AddComponent<TurnManager>();
    InGameManager::Initialization();
    auto* turns = InGameManager::TurnManager();
    ASSERT_NE(turns, nullptr);
    auto perTurn = MakeUnit({.regenerationOnTurn = true, .name = "PerTurn"});
    auto* personage = perTurn.go->AddComponent<InGamePersonage>();
    auto* other = engine::GameObject::Create("Other")->AddComponent<InGamePersonage>();
    perTurn.stats->AddBoost("Regen", std::vector{regen}, true);
    perTurn.health->ChangeHealth(-50, nullptr, DamageType::None, false);
    engine::Engine::RunSeconds(3.05);
    // Neither 3 s of game time nor another personage's turn heals this unit. The start of its own
    // turn adds a single 5, from 150 to 155.
    turns->OnTurnStart.Invoke(other);
    EXPECT_NEAR(perTurn.health->CurrentHealth(), 150, 1e-3);
    turns->OnTurnStart.Invoke(personage);
    EXPECT_NEAR(perTurn.health->CurrentHealth(), 155, 1e-3);
}

// The fraction is kept, not the amount: 100 of 200 is one half, and one half of the new maximum of
// 400 is 200.
TEST_F(CombatTest, KeepsItsFractionWhenTheMaximumMoves) {
    auto u = MakeUnit();
    u.health->ChangeHealth(-100, nullptr, DamageType::None, false);  // 100 of 200
    CharacteristicBoostValue more;
    more.CharacteristicID = 1;
    more.Value = 200;
    u.stats->AddBoost("Item", std::vector{more}, true);
    EXPECT_NEAR(u.health->CurrentHealth(), 200, 1e-3);
}

TEST_F(CombatTest, LoadsTheSavedFractionOfTheNewMaximum) {
    struct Row {
        const char* name;
        std::optional<float> saved;
        float health;
    } rows[] = {
        {"half of 300", 0.5f, 150},
        {"absent is full", std::nullopt, 300},
        {"NaN is absent", std::numeric_limits<float>::quiet_NaN(), 300},
        {"above 1 is full", 7.0f, 300},
        {"below 0 is empty", -3.0f, 0},
    };
    for (const auto& row : rows) {
        // The saved fraction lives under the health's save key plus "_Percent". Clearing it first
        // matters for the absent row, which would otherwise find the 0.5 of the row before it.
        SaveLoadDataManager::RemoveKey("Unit_Percent");
        if (row.saved) SaveLoadDataManager::Save("Unit_Percent", *row.saved);
        engine::GameObject* go;
        Health* health;
        {
            // The boost and the save key are both in place before the scope closes, so the
            // fraction is applied to a maximum of 200 + 100 = 300. Against the bare 200, one half
            // would give 100 instead of 150.
            engine::BuildScope scope;
            go = engine::GameObject::Create("Saved");
            go->AddComponent<IDComponent>()->ID = kAlly;  // maximum 200
            auto* stats = go->AddComponent<Characteristics>();
            CharacteristicBoostValue more;
            more.CharacteristicID = 1;
            more.Value = 100;
            stats->AddBoost("Item", std::vector{more}, false);
            health = go->AddComponent<Health>();
            health->saveKey = "Unit";
        }
        // Values outside 0 to 1 are brought back to the nearest end, so 7 reads as full and -3 as
        // empty. NaN has no nearest end and counts as nothing saved, which also means full.
        EXPECT_NEAR(health->CurrentHealth(), row.health, 1e-3) << row.name;
        engine::DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace qel::test
