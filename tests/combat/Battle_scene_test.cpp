// End to end, headless: two units from the fixture entities with every combat component;
// effects reach the ally through its receiver while the clock runs, and the scene draw list
// shows what a player would see.
#include "CombatTestSupport.h"
#include "combat/effects/EffectsManager.h"
#include "combat/views/DamageView.h"
#include "combat/views/HealthBarColor.h"
#include "engine/platform/Camera.h"
#include "engine/render/SceneDraw.h"

#include <algorithm>
#include <vector>

namespace qel::test {
namespace {

class BattleSceneTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        auto* go = engine::GameObject::Create("Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition({0, 3, -12});
        go->transform()->LookAt({0, 2, 0});
        camera_ = go->AddComponent<engine::Camera>();
    }
    engine::render::SceneDrawList Draw() { return engine::render::BuildSceneDrawList(*camera_, 540, 960); }
    bool HasLabel(const std::string& text) {
        auto dl = Draw();
        return std::any_of(dl.labels.begin(), dl.labels.end(), [&](const auto& l) { return l.text == text; });
    }
    engine::Camera* camera_ = nullptr;
};

TEST_F(BattleSceneTest, EffectsReachTheAllyAndTheKillClearsEverything) {
    auto ally = MakeUnit({.views = true, .name = "Ally"});
    auto enemy = MakeUnit({.entity = kEnemy, .side = HealthType::Enemy, .views = true, .name = "Enemy"});
    ally.go->transform()->setPosition({-2, 0, 0});
    enemy.go->transform()->setPosition({2, 0, 0});
    engine::Engine::Frame();
    auto* bar = ally.health->HealthBarView();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->container->activeSelf());  // full health: no bar yet

    int deaths = 0;
    Health::OnSomeDeath().Add(engine::HandlerKey(this), [&](Health*, int) { ++deaths; });

    // The enemy's spell: magic damage over time, a curse on maximum health, and (from a
    // friend) a shield.
    SourceData spell("Ability_7", enemy.health, false, 0);  // power 1.5
    auto dot = MakeEffect(EffectType::Damage, 10, 3);
    dot.DamageType = DamageType::Magic;
    dot.ParticleEffect = kParticleTemplate;
    auto curse = MakeEffect(EffectType::CharacteristicChange, 0, 10);
    auto boosts = std::make_shared<CharacteristicBoostList>();
    boosts->Boosts.push_back({});
    boosts->Boosts[0].CharacteristicID = 1;
    boosts->Boosts[0].PercentValue = -0.5f;
    curse.AdditionalComponents.push_back(boosts);
    ally.receiver->AddEffects({dot, curse}, spell, false);
    auto shield = MakeEffect(EffectType::Shield, 20, 10);
    shield.IgnorePower = true;
    ally.receiver->AddEffects({shield}, SourceData("Friend_1"), false);

    // 15 magic damage at once, then the curse halves the maximum: 185 of 200 becomes 92.5 of 100.
    EXPECT_NEAR(ally.health->MaxHealth(), 100, 1e-3);
    EXPECT_NEAR(ally.health->CurrentHealth(), 92.5f, 1e-3);
    EXPECT_NEAR(ally.shield->CurrentShieldCapacity(), 20, 1e-3);
    engine::Engine::RunSeconds(0.2);
    EXPECT_TRUE(HasLabel("15"));  // the floating number
    EXPECT_TRUE(bar->container->activeSelf());
    EXPECT_EQ(bar->countText->text, "93");
    EXPECT_NEAR(bar->fillImage->transform()->localScale().x, 0.925f, 1e-3);
    auto dl = Draw();
    const auto highlight = engine::Materials::Get(CombatTemplates::kHighlightMaterial).color;
    EXPECT_TRUE(std::any_of(dl.meshes.begin(), dl.meshes.end(), [&](const auto& m) { return m.color == highlight; }));

    // The next two ticks: the shield takes 20 of the second tick's 15 + 15.
    engine::Engine::RunSeconds(3.0);
    EXPECT_NEAR(ally.shield->CurrentShieldCapacity(), 0, 1e-3);
    EXPECT_NEAR(ally.health->CurrentHealth(), 82.5f, 1e-3);
    EXPECT_EQ(ally.receiver->GetActiveEffect("Ability_7", 0), nullptr);  // the damage ran out
    EXPECT_NE(ally.receiver->GetActiveEffect("Ability_7", 1), nullptr);  // the curse lasts
    dl = Draw();
    EXPECT_FALSE(std::any_of(dl.meshes.begin(), dl.meshes.end(), [&](const auto& m) { return m.color == highlight; }));

    // The kill.
    ally.health->ChangeHealth(-500, enemy.go, DamageType::None, false);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(ally.health->GetEventValue("Kill"), 1);
    EXPECT_TRUE(ally.receiver->GetAllEffects().empty());
    EXPECT_EQ(EffectsManager::ReceiverEntries("Ability_7"), 0);
    EXPECT_NEAR(ally.health->MaxHealth(), 200, 1e-3);  // the curse went with the effects
    EXPECT_FALSE(bar->container->activeSelf());
    ally.health->ChangeHealth(-5, enemy.go, DamageType::None, false);
    EXPECT_EQ(deaths, 1);
    engine::Engine::RunSeconds(2.0);
    for (auto* v : engine::Find::ObjectsOfType<DamageView>(true))
        EXPECT_TRUE(v->GetComponent<PrefabComponent>()->InPoolNow);
    dl = Draw();
    EXPECT_TRUE(dl.labels.empty()) << dl.labels.size() << " labels left, the first " << dl.labels[0].text;
    Health::OnSomeDeath().RemoveOwner(this);
}

// What one seeded fight leaves behind: the health after each second and where each number rose.
std::vector<float> SeededFight(unsigned seed) {
    engine::Random::InitState(seed);
    auto ally = CombatTest::MakeUnit({.views = true, .name = "Ally"});
    auto enemy = CombatTest::MakeUnit({.entity = kEnemy, .side = HealthType::Enemy, .name = "Enemy"});
    SourceData spell("Ability_9", enemy.health, true, 0);
    spell.CritChance = 50;
    auto dot = MakeEffect(EffectType::Damage, 10, 5);
    ally.receiver->AddEffects({dot}, spell, false);
    std::vector<float> out;
    for (int s = 0; s < 6; ++s) {
        engine::Engine::RunSeconds(1.0);
        out.push_back(ally.health->CurrentHealth());
    }
    for (auto* v : engine::Find::ObjectsOfType<DamageView>(true)) out.push_back(v->upOffset.y);
    return out;
}

TEST_F(BattleSceneTest, OneSeedGivesOneFight) {
    auto first = SeededFight(11);
    engine::Engine::ResetAll();
    PrepareGame();
    auto second = SeededFight(11);
    EXPECT_EQ(first, second);
    engine::Engine::ResetAll();
    PrepareGame();
    EXPECT_NE(SeededFight(12), first);  // the seed does reach the fight (crits and offsets)
}

}  // namespace
}  // namespace qel::test
