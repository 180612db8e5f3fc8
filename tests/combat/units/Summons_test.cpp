// Summons and summoned units: formation slots, removals, teleports back, following with
// its tolerance, the master's target and the end of an effect.
#include "combat/units/UnitTestSupport.h"
#include "combat/units/summons/SummonedUnit.h"
#include "combat/units/summons/Summons.h"

namespace qel::test {
namespace {

// These tests drive a Summons component on a master at (10, 0, 10), registering summons by hand
// instead of casting a spell. Summon spawns and sets up a unit, ties it to an effect id and adds
// it to summons_; the tests then move units, kill them or let time run, and read back slots,
// movement, targets and deaths. The helpers act on whatever summons_ points at, so a test may put
// it on another unit's component before calling Summon.
class SummonsTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        Floor();
        master_ = Target(HealthType::Ally, {10, 0, 10}, "Master");
        summons_ = master_.go->AddComponent<Summons>();
    }
    // The unit is initialised and set Idle before the summon's own Initialization, and AddUnit
    // comes last. The source is built from master_, even when a test has pointed summons_ at
    // another unit.
    SummonedUnit* Summon(engine::Vector3 at, const std::string& effectId = "effect-1", bool alwaysFollow = false) {
        UnitBuild b = Melee();
        b.summoned = true;
        auto u = Spawn(b, at, HealthType::Ally);
        auto* s = u.go->GetComponent<SummonedUnit>();
        s->alwaysFollowMaster = alwaysFollow;
        u.unit->Initialization();
        u.unit->SetState(BattleUnitState::Idle);
        s->Initialization(SourceData(effectId, master_.health, false, 0), summons_);
        summons_->AddUnit(s);
        return s;
    }
    // Lists offsets from the master, not world positions, in the order of Units(). With the master
    // at (10, 0, 10), the offset (-1, 0, 0) is the world point (9, 0, 10).
    std::vector<engine::Vector3> Slots() {
        std::vector<engine::Vector3> out;
        for (auto* u : summons_->Units()) out.push_back(summons_->GetPositionByMasterOffset(u));
        return out;
    }
    Unit master_;
    Summons* summons_ = nullptr;
};

TEST_F(SummonsTest, SlotsAlternateSidesAndStepBackAlongTheWorldAxes) {
    auto* a = Summon({9, 0, 10});
    auto* b = Summon({11, 0, 11});
    auto* c = Summon({9, 0, 11});
    // Each expected point is the master's (10, 0, 10) plus an offset: (-1, 0, 0), then (1, 0, 1),
    // then (-1, 0, 1).
    EXPECT_EQ(summons_->GetPositionByMaster(a), engine::Vector3(9, 0, 10));
    EXPECT_EQ(summons_->GetPositionByMaster(b), engine::Vector3(11, 0, 11));
    EXPECT_EQ(summons_->GetPositionByMaster(c), engine::Vector3(9, 0, 11));
    EXPECT_EQ(a->CurrentState(), SummonUnitState::FollowMaster);
    EXPECT_EQ(a->BattleUnit()->CurrentUnitState(), BattleUnitState::Idle);
}

TEST_F(SummonsTest, ADeadSummonLeavesItsSlotEmptyUntilTheNextOneIsAdded) {
    Summon({9, 0, 10});
    auto* second = Summon({11, 0, 11});
    Summon({9, 0, 11});
    // The Ref turns false once the object is released, so the test can ask about it after the
    // frame, when the raw pointer may no longer be used.
    engine::Ref<engine::GameObject> dead(second->gameObject());
    second->Health()->Death();
    // The survivors keep their offsets: the middle one, (1, 0, 1), is missing and the third has
    // not moved up into it.
    EXPECT_EQ(Slots(), (std::vector<engine::Vector3>{{-1, 0, 0}, {-1, 0, 1}}));
    engine::Engine::Frame();
    EXPECT_FALSE(dead) << "released at once";
    Summon({11, 0, 12});
    // All three offsets are taken again, in slot order. This checks which offsets are in use, not
    // which summon holds which.
    EXPECT_EQ(Slots(), (std::vector<engine::Vector3>{{-1, 0, 0}, {1, 0, 1}, {-1, 0, 1}}));
    UnitBuild loose = Melee();
    loose.summoned = true;
    auto* stranger = Spawn(loose, {3, 0, 3}, HealthType::Ally).go->GetComponent<SummonedUnit>();
    EXPECT_EQ(summons_->GetPositionByMaster(stranger), engine::Vector3(0, 0, 0)) << "no slot: the origin";
}

TEST_F(SummonsTest, ASummonFarFromItsSlotIsPutBackAtTheNextCheck) {
    auto* s = Summon({9, 0, 10});
    std::vector<SummonedUnit*> teleported;
    summons_->OnSummonTeleportToMaster.Add(this, [&](SummonedUnit* u) { teleported.push_back(u); });
    s->Move()->Stop();
    s->transform()->setPosition({-3, 0, 10});  // 12 from the slot
    Run(0.55);
    // The list must hold the summon exactly once, so a repeated teleport within the 0.55 s would
    // fail too.
    EXPECT_EQ(teleported, std::vector<SummonedUnit*>{s});
    EXPECT_LT(glm::distance(s->transform()->position(), engine::Vector3(9, 0, 10)), 0.1f);
}

TEST_F(SummonsTest, AFollowingSummonWalksOnlyBeyondItsTolerance) {
    // The rows bracket the tolerance: an idle summon stays put at 2.5 from its slot and walks at
    // 3.5. One that always follows walks at a distance of 1 already, even in Battle.
    struct Row {
        float away;
        bool always;
        bool walks;
    } rows[] = {{2.5f, false, false}, {3.5f, false, true}, {1, true, true}};
    for (const auto& r : rows) {
        auto* s = Summon({9, 0, 10}, "effect-1", r.always);
        s->Move()->Stop();
        if (r.always) s->BattleUnit()->SetState(BattleUnitState::Battle);
        s->transform()->setPosition({9 - r.away, 0, 10});
        Run(0.52);
        EXPECT_EQ(s->Move()->IsMoveNow(), r.walks) << r.away << (r.always ? " always following" : "");
        // Killing and releasing the summon frees the first slot, so the next row is again measured
        // from (9, 0, 10).
        s->Health()->Death();
        engine::Engine::Frame();
    }
}

TEST_F(SummonsTest, ANewSummonTakesTheFightingMastersTargetForTwoSeconds) {
    UnitBuild b = Melee();
    auto masterUnit = Spawn(b, {0, 0, 0}, HealthType::Ally);
    Unit enemy = Target(HealthType::Enemy, {3, 0, 0}, "Enemy");
    masterUnit.unit->SetState(BattleUnitState::Idle);
    Run(0.7);
    ASSERT_EQ(masterUnit.unit->CurrentTargetHealth(), enemy.health);
    // From here Summon registers with the fighting unit's component, whose master stands at the
    // origin; its first slot is therefore (-1, 0, 0).
    summons_ = masterUnit.go->AddComponent<Summons>();
    auto* s = Summon({-1, 0, 0});
    auto* search = s->BattleUnit()->SearchTarget();
    EXPECT_EQ(search->MainTarget(), enemy.health);
    // Just over the two seconds the borrowed target lasts. It was set during Summon itself, before
    // any frame ran.
    Run(2.05);
    EXPECT_EQ(search->MainTarget(), nullptr);
}

TEST_F(SummonsTest, TheEndOfAnEffectKillsExactlyItsUnits) {
    auto* a = Summon({9, 0, 10}, "effect-1");
    auto* b = Summon({11, 0, 11}, "effect-2");
    auto* c = Summon({9, 0, 11}, "effect-1");
    summons_->RemoveUnitsByEffectId("effect-1");
    // No frame has run since the removal, so the dead units are not yet released and their
    // pointers can still be read.
    EXPECT_TRUE(a->Health()->IsDeath());
    EXPECT_TRUE(c->Health()->IsDeath());
    EXPECT_FALSE(b->Health()->IsDeath());
    EXPECT_EQ(summons_->Units(), std::vector<SummonedUnit*>{b});
}

}  // namespace
}  // namespace qel::test
