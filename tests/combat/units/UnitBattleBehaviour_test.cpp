// The scripted battle list: which action runs next, retries, one cycle, completion limits,
// actions not waited for, time limits, and a cast run after an instant one.
#include "combat/spells/SpellCaster.h"
#include "combat/units/UnitTestSupport.h"
#include "combat/units/behaviour/CastSpellUnitBattleBehaviourAction.h"
#include "combat/units/behaviour/DelayUnitBattleBehaviourAction.h"
#include "combat/units/behaviour/UnitBattleBehaviour.h"
#include "engine/Random.h"

namespace qel::test {
namespace {

// Battles are run on scripted action lists, and the log of starts and stops is compared with the
// expected order. Most lists consist of ProbeActions, which Make builds from ActionSpec rows; the
// last tests use real cast actions and watch the caster. A unit is spawned, given one frame for
// set-up and only then sent into Battle by Fight, which starts the first action within the call.
// Leaving Battle stops the behaviour, so a test that wants a second battle goes through Idle
// first.
inline constexpr int kCasterUnit9406 = 9406;

// Records its runs; completes at once with `result` unless it is told to hold.
class ProbeAction : public UnitBattleBehaviourAction {
public:
    // The log is borrowed and must outlive the action; here it belongs to the fixture or test that
    // builds the list.
    ProbeAction(std::vector<std::string>* log, std::string name, bool hold = false, bool result = true)
        : log_(log), name_(std::move(name)), hold_(hold), result_(result) {}
    void DoAction() override {
        log_->push_back(name_);
        if (!hold_) Complete(result_);
    }
    // Only records the stop and does not call Complete, so a stopped probe never reports a result
    // of its own.
    void StopAction() override { log_->push_back(name_ + " stopped"); }
    // Lets a test end a held action from outside, at a moment it picks.
    void Finish(bool success) { Complete(success); }
    const char* TypeName() const override { return "ProbeAction"; }

private:
    std::vector<std::string>* log_;
    std::string name_;
    bool hold_;
    bool result_;
};

// Tests fill this by position, so the field order matters: {"A", 1, false, false, true, 2} means
// chance 1, not held, result false, required, at most 2 completions. Swapping two bools would
// still compile and change the tests.
struct ActionSpec {
    std::string name;
    float chance = 1;
    bool hold = false;
    bool result = true;
    bool necessarily = false;
    int maxCount = 0;
    float maxTime = 0;
    bool dontWait = false;
};

class UnitBattleBehaviourTest : public UnitTest {
protected:
    // The specs are captured by value because the builder runs later, when the unit is made. The
    // oneCycle flag is set after the spawn but before the set-up frame and any Fight.
    UnitBattleBehaviour* Make(std::vector<ActionSpec> specs, bool oneCycle = false, int entity = kSwordsman) {
        UnitBuild b = Melee(entity);
        b.spellCaster = true;
        auto* log = &log_;
        b.actions = [specs, log] {
            std::vector<std::shared_ptr<UnitBattleBehaviourAction>> out;
            for (const auto& s : specs) {
                auto a = std::make_shared<ProbeAction>(log, s.name, s.hold, s.result);
                a->additionalData.ChanceDoAction = s.chance;
                a->additionalData.Necessarily = s.necessarily;
                a->additionalData.MaxCompleteCount = s.maxCount;
                a->additionalData.MaxCompleteTime = s.maxTime;
                a->additionalData.DontWaitComplete = s.dontWait;
                out.push_back(a);
            }
            return out;
        };
        unit_ = Spawn(b, {0, 0, 0}, HealthType::Ally);
        auto* behaviour = unit_.go->GetComponent<UnitBattleBehaviour>();
        behaviour->oneCycle = oneCycle;
        engine::Engine::Frame();  // set-up before the first frame
        return behaviour;
    }
    void Fight() { unit_.unit->SetState(BattleUnitState::Battle); }
    BattleUnit unit_;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(UnitBattleBehaviourTest, AnActionThatIsNeverChosenLeavesTheFirstToRepeatEachFrame) {
    Make({{"A", 1}, {"B", 0}});
    Fight();
    EXPECT_EQ(log_, Log{"A"});
    // One run inside Fight plus one for each of the three frames makes four. B, at chance 0, is
    // passed over each time and the list wraps to A.
    engine::Engine::RunFrames(3);
    EXPECT_EQ(log_, (Log{"A", "A", "A", "A"})) << "wrapped: again on the next frame, B never";
}

TEST_F(UnitBattleBehaviourTest, ARequiredActionIsRetriedUntilItSucceedsWithoutCounting) {
    auto* b = Make({{"A", 1, false, false, true, 2}, {"B"}});
    Fight();
    engine::Engine::RunFrames(2);
    // Three failed runs exceed the limit of 2 completions and A still goes on, because a failure
    // does not count towards it. B is not reached while the required A fails.
    EXPECT_EQ(log_, (Log{"A", "A", "A"}));
    EXPECT_EQ(b->CompleteCount(b->GetAction(0)), 0);
}

TEST_F(UnitBattleBehaviourTest, OneCycleRunsEachActionOncePerBattle) {
    Make({{"A"}, {"B"}, {"C"}}, true);
    Fight();
    // More frames than the cycle needs, so a second round in the same battle would show up in the
    // log.
    engine::Engine::RunFrames(5);
    EXPECT_EQ(log_, (Log{"A", "B", "C"}));
    unit_.unit->SetState(BattleUnitState::Idle);
    Fight();
    engine::Engine::RunFrames(2);
    // Leaving Battle stops the entry the index rests on, the first after the wrap.
    EXPECT_EQ(log_, (Log{"A", "B", "C", "A stopped", "A", "B", "C"}));
}

TEST_F(UnitBattleBehaviourTest, CompletionLimitsLeaveTheBehaviourIdleOnceSpent) {
    auto* b = Make({{"A", 1, false, true, false, 1}, {"B", 1, false, true, false, 1}});
    Fight();
    engine::Engine::RunFrames(5);
    EXPECT_EQ(log_, (Log{"A", "B"}));
    // Spent limits leave nothing to run but do not end the work.
    EXPECT_TRUE(b->IsWork());
}

TEST_F(UnitBattleBehaviourTest, AnActionNotWaitedForLetsTheNextStartInTheSameFrame) {
    UnitBuild build = Melee();
    std::shared_ptr<ProbeAction> walk;
    std::shared_ptr<DelayUnitBattleBehaviourAction> delay;
    auto* log = &log_;
    // Captured by reference so that the test holds the very objects the behaviour runs. Both
    // pointers must therefore be declared before the spawn that calls the builder.
    build.actions = [&walk, &delay, log] {
        walk = std::make_shared<ProbeAction>(log, "walk", true);
        walk->additionalData.DontWaitComplete = true;
        delay = std::make_shared<DelayUnitBattleBehaviourAction>();
        delay->waitTime = 1;
        return std::vector<std::shared_ptr<UnitBattleBehaviourAction>>{walk, delay};
    };
    unit_ = Spawn(build, {0, 0, 0}, HealthType::Ally);
    auto* b = unit_.go->GetComponent<UnitBattleBehaviour>();
    engine::Engine::Frame();
    Fight();
    EXPECT_EQ(log_, Log{"walk"});
    EXPECT_EQ(b->CurrentActionIndex(), 1) << "the delay started at once";
    // The walk completes late, while the delay is current. If that completion were taken for the
    // delay's, the index would move off 1.
    walk->Finish(true);
    EXPECT_EQ(b->CurrentActionIndex(), 1) << "the walk's own completion is ignored";
    Run(1.05);
    // The delay of 1 s has ended and the list has wrapped; the first entry starts again on a
    // following frame, which gives the second "walk".
    engine::Engine::Frame();
    EXPECT_EQ(log_, (Log{"walk", "walk"}));
}

TEST_F(UnitBattleBehaviourTest, ATimeLimitBelowTwoIsRaisedAndEndsTheActionAsFailed) {
    auto* b = Make({{"A", 1, true, true, false, 0, 1}, {"B", 1, true}});
    // The limit of 1 s has already become 2 during set-up, before any battle.
    EXPECT_FLOAT_EQ(b->GetAction(0)->additionalData.MaxCompleteTime, 2);
    Fight();
    Run(1.1);
    EXPECT_EQ(log_, Log{"A"});
    // The total is now 2.15 s, past the raised limit; at 1.1 s the action was still running
    // although its given limit was 1.
    Run(1.05);
    EXPECT_EQ(log_, (Log{"A", "A stopped", "B"}));
    // B holds and has not completed, so the last result is still A's failure by time-out.
    EXPECT_FALSE(b->LastActionIsSuccess());
}

TEST_F(UnitBattleBehaviourTest, LeavingBattleStopsTheRunningAction) {
    // A held action is needed here: one that completed at once would no longer be running when
    // Battle is left.
    auto* b = Make({{"A", 1, true}});
    Fight();
    unit_.unit->SetState(BattleUnitState::Idle);
    EXPECT_EQ(log_, (Log{"A", "A stopped"}));
    EXPECT_FALSE(b->IsWork());
}

TEST_F(UnitBattleBehaviourTest, ACastRunAfterAnInstantOneWaitsForItsOwnCast) {
    UnitBuild build = Melee(kCasterUnit9406);
    build.spellCaster = true;
    std::shared_ptr<CastSpellUnitBattleBehaviourAction> cast;
    build.actions = [&cast] {
        cast = std::make_shared<CastSpellUnitBattleBehaviourAction>();
        cast->SpellId = 9201;  // no animation: cast at once
        return std::vector<std::shared_ptr<UnitBattleBehaviourAction>>{cast};
    };
    unit_ = Spawn(build, {0, 0, 0}, HealthType::Ally, false);
    Target(HealthType::Enemy, {0, 0, 30}, "FarEnemy");  // keeps the unit from fighting on its own
    Target(HealthType::Enemy, {0, 0, 16}, "StrikeTarget");
    auto* b = unit_.go->GetComponent<UnitBattleBehaviour>();
    auto* caster = unit_.go->GetComponent<SpellCaster>();
    engine::Engine::Frame();
    Fight();
    EXPECT_TRUE(b->LastActionIsSuccess());
    unit_.unit->SetState(BattleUnitState::Idle);
    // The same action object is used again with another spell. Anything left from the finished
    // instant cast would make this one look finished at once.
    cast->SpellId = 9203;  // animated
    Fight();
    EXPECT_NE(caster->CurrentSpellCast(), nullptr);
    // This was true a moment ago, so it also shows that starting a new action clears the previous
    // result.
    EXPECT_FALSE(b->LastActionIsSuccess()) << "not finished at once: it waits for its cast";
    Run(1.2);  // one animated cast: wait, swing, deliver, back to the idle action state
    EXPECT_TRUE(b->LastActionIsSuccess()) << "the cast delivered and ended";
}

// A cast action of chance 0.5 after an action that always runs: choosing it draws once, its
// own run draws again, so a first draw that picks it and a second above 0.5 make it fail
// without casting. The two draws are read from the generator's stream for each seed.
TEST_F(UnitBattleBehaviourTest, ACastActionOfChanceOneHalfDrawsItsChanceTwice) {
    Target(HealthType::Enemy, {0, 0, 30}, "FarEnemy");
    Target(HealthType::Enemy, {0, 0, 16}, "StrikeTarget");
    int chosenThenDropped = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        UnitBuild build = Melee(kCasterUnit9406);
        build.spellCaster = true;
        auto* log = &log_;
        build.actions = [log] {
            auto always = std::make_shared<ProbeAction>(log, "A");
            auto cast = std::make_shared<CastSpellUnitBattleBehaviourAction>();
            cast->SpellId = 9201;  // no animation: cast at once
            cast->additionalData.ChanceDoAction = 0.5f;
            return std::vector<std::shared_ptr<UnitBattleBehaviourAction>>{always, cast};
        };
        // Each seed gets its own unit, 3 further along x than the last, from 3 to 36.
        unit_ = Spawn(build, {static_cast<float>(seed) * 3, 0, 0}, HealthType::Ally, false);
        auto* behaviour = unit_.go->GetComponent<UnitBattleBehaviour>();
        int casts = 0;
        unit_.go->GetComponent<SpellCaster>()->OnCastSpell.Add(this, [&casts](int) { ++casts; });
        engine::Engine::Frame();
        engine::Random::InitState(seed);
        // The declarators are evaluated left to right, so choose takes the first draw and run the
        // second. The range must match the one the behaviour draws from, or the prediction fails.
        const float choose = engine::Random::Range(0.01f, 1.0f), run = engine::Random::Range(0.01f, 1.0f);
        // Rewinds the stream to the draws just read. Nothing else may draw before the cast's two,
        // so the set-up frame has to come before this.
        engine::Random::InitState(seed);
        // No frame follows before the checks: A completes inside its own run, and the cast is
        // chosen and run within the same call.
        Fight();
        // With draws 0.3 and 0.8 the cast is chosen but dropped: no cast, and a failure reported.
        // With a first draw of 0.7 it is not chosen, and A's success stands.
        const bool chosen = choose <= 0.5f, casting = chosen && run <= 0.5f;
        EXPECT_EQ(casts, casting ? 1 : 0) << "seed " << seed;
        // A dropped cast reports a failure; a cast not chosen leaves A's success.
        EXPECT_EQ(behaviour->LastActionIsSuccess(), !chosen || casting) << "seed " << seed;
        if (chosen && !casting) ++chosenThenDropped;
        unit_.unit->SetState(BattleUnitState::None);
    }
    EXPECT_GT(chosenThenDropped, 0) << "no seed tells one draw from two";
}

}  // namespace
}  // namespace qel::test
