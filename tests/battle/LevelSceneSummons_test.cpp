// Summons in a real level scene: a personage of the AI's side calls its reinforcements;
// they stand beside it on the mesh, the turns go on, and they all die and are released
// when the effect ends.
#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/templates/CombatTemplates.h"
#include "combat/units/BattleUnitBase.h"
#include "combat/units/summons/SummonedUnit.h"
#include "combat/units/summons/Summons.h"
#include "LevelBattleSupport.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

constexpr int kReinforcements = 3007;  // two brawlers and an archer for 20 s

class LevelSceneSummons : public LevelBattle {};

TEST_F(LevelSceneSummons, ReinforcementsStandBesideTheirMasterWhileTurnsGoOnAndLeaveWithTheirEffect) {
    CombatTemplates::Register();  // as the runner does at boot, before the game starts
    ASSERT_NE(StartBattle(5, 0), nullptr);
    InGamePersonage* master = nullptr;
    for (auto* p : All())
        if (p->TeamId == 1) master = p;
    ASSERT_NE(master, nullptr);
    auto* health = master->Health();
    const engine::Vector3 ahead = master->transform()->position() + master->transform()->forward();
    SourceData source("Reinforcements", health, false, 0);
    source.UpdatePower();
    ASSERT_TRUE(master->SpellCaster()->CastSpell(kReinforcements, source, nullptr, true, true, false));
    auto* summons = master->GetComponent<Summons>();
    ASSERT_NE(summons, nullptr);
    const auto units = summons->Units();
    ASSERT_EQ(units.size(), 3u);
    std::vector<engine::Ref<Health>> alive;
    for (auto* u : units) {
        EXPECT_LT(glm::distance(u->transform()->position(), ahead), 2.0f);
        EXPECT_EQ(u->Health()->HealthType(), health->HealthType());
        EXPECT_EQ(u->gameObject()->scene().handle, LevelSceneHandle());
        alive.emplace_back(u->Health());
    }

    const std::size_t seen = started.size();
    InGameManager::TurnManager()->EndTurn(nullptr);
    ASSERT_TRUE(RunUntil([&] { return started.size() > seen; }, 5)) << "the turns go on";
    for (auto& h : alive) EXPECT_TRUE(h && !h->IsDeath());

    engine::Engine::RunSeconds(20.5);
    engine::Engine::Frame();
    for (auto& h : alive) EXPECT_FALSE(h) << "dead and released when the effect ended";
    EXPECT_TRUE(summons->Units().empty());
}

}  // namespace
}  // namespace qel::test
