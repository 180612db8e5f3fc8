// Spell targets follow their units' deaths; units that are gone count as absent, and no
// death hook outlives its target.
#include "CombatTestSupport.h"
#include "combat/targets/SpellTarget.h"

namespace qel::test {
namespace {

TEST_F(CombatTest, ListTargetLosesItsDeadUnits) {
    auto a = MakeUnit({.name = "A"});
    auto b = MakeUnit({.name = "B"});
    // The baseline is taken before the target exists, so the check counts only the hooks the
    // target adds.
    const auto hooks = a.health->OnDeath.Count();
    // a is found through two colliders: listed and hooked twice.
    SpellTarget t(std::vector<TargetPair>{{nullptr, a.health}, {nullptr, b.health}, {nullptr, a.health}});
    EXPECT_EQ(a.health->OnDeath.Count(), hooks + 2);
    // One death has to take out both entries of this unit, leaving 1 of 3, although it reaches the
    // target through two hooks.
    a.health->Death();
    ASSERT_TRUE(t.Targets().has_value());
    EXPECT_EQ(t.Targets()->size(), 1u);
    EXPECT_EQ(t.GetFirstTarget().health.get(), b.health);
    b.health->Death();
    EXPECT_FALSE(t.IsAvailableTarget());
    // An emptied list answers with a pair that has no health, so callers must test HasHealth
    // before using it.
    EXPECT_FALSE(t.GetFirstTarget().HasHealth());
}

TEST_F(CombatTest, DestroyedUnitsCountAsAbsent) {
    auto a = MakeUnit({.name = "A"});
    auto b = MakeUnit({.name = "B"});
    SpellTarget list(std::vector<TargetPair>{{nullptr, a.health}, {nullptr, b.health}});
    SpellTarget main(TargetPair{nullptr, a.health});
    // Nothing calls Death here, so the targets must notice for themselves that the unit is gone.
    // The frame gives Destroy time to take effect.
    engine::Destroy(a.go);
    engine::Engine::Frame();
    EXPECT_EQ(list.GetFirstTarget().health.get(), b.health);
    EXPECT_FALSE(main.IsAvailableTarget());
    engine::Destroy(b.go);
    engine::Engine::Frame();
    EXPECT_FALSE(list.IsAvailableTarget());
}

TEST_F(CombatTest, MainTargetKeepsItsHookUntilDeathButNotPastItsEnd) {
    auto a = MakeUnit({.name = "A"});
    const auto hooks = a.health->OnDeath.Count();
    {
        SpellTarget main(TargetPair{nullptr, a.health});
        // On a main target this call leaves the death hook in place; on a list target, below, it
        // drops the hook and the list with it. The count stays one above the baseline, which is
        // the main target's hook alone.
        main.ClearSubscriptions();
        EXPECT_EQ(a.health->OnDeath.Count(), hooks + 1);
        SpellTarget list(std::vector<TargetPair>{{nullptr, a.health}});
        list.ClearSubscriptions();
        EXPECT_FALSE(list.Targets().has_value());
        EXPECT_EQ(a.health->OnDeath.Count(), hooks + 1);
    }
    EXPECT_EQ(a.health->OnDeath.Count(), hooks);  // the released target left no hook
    auto b = MakeUnit({.name = "B"});
    SpellTarget main(TargetPair{nullptr, b.health});
    // A main target that is still alive must react to the death of its unit.
    b.health->Death();
    EXPECT_FALSE(main.IsAvailableTarget());
}

}  // namespace
}  // namespace qel::test
