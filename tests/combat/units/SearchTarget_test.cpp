// The unit target search on its sphere trigger: picks, removals, main targets, the
// battle-units-only and always-active modes and switching off.
#include "combat/units/UnitTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace qel::test {
namespace {

// Keeps each report in order, with null standing for "no target". Tests clear the list before the
// step they look at, so that its size shows how many reports that step caused.
class SearchTargetTest : public UnitTest {
protected:
    // A search of radius 6 at the origin hunting the enemy side, recording every report.
    SearchTarget* MakeSearch() {
        engine::GameObject* go = nullptr;
        {
            // The trigger sphere, its radius and the hunted sides are set before the scope closes,
            // so the search starts out complete.
            engine::BuildScope scope;
            go = engine::GameObject::Create("Searcher");
            go->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
            auto* sphere = go->AddComponent<engine::SphereCollider>();
            sphere->setIsTrigger(true);
            sphere->setRadius(6);
            search_ = go->AddComponent<SearchTarget>();
            search_->targets = {HealthType::Enemy};
        }
        // The callback writes into the fixture, which outlives the search, so a late report still
        // has a list to go to.
        search_->Initialization([this](Health* h) { reports_.push_back(h); });
        return search_;
    }
    SearchTarget* search_ = nullptr;
    std::vector<Health*> reports_;
};

TEST_F(SearchTargetTest, ReportsTheNearestAndTheNextOneAtOnceWhenItDies) {
    auto* s = MakeSearch();
    Unit far = Target(HealthType::Enemy, {5, 0, 0}, "Far");
    Unit near = Target(HealthType::Enemy, {0, 0, 3}, "Near");
    // The closest of the three, but on a side the search does not hunt, so it must be neither
    // reported nor counted.
    Target(HealthType::Ally, {2, 0, 0}, "Friend");
    s->SetState(SearchTargetState::Search);
    // A little over the half second between two picks, so at least one pick has seen the units.
    Run(0.6);
    ASSERT_FALSE(reports_.empty());
    EXPECT_EQ(reports_.back(), near.health);
    EXPECT_EQ(s->State(), SearchTargetState::ActiveSearch) << "a seen target makes the search active";
    EXPECT_EQ(s->CandidateCount(), 2u);
    reports_.clear();
    near.health->Death();
    // No time has passed since the death: the report comes from the death itself, not from the
    // next pick.
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], far.health);
}

TEST_F(SearchTargetTest, AnOnlyCandidateTurningNonTargetableIsReportedAsNone) {
    auto* s = MakeSearch();
    Unit only = Target(HealthType::Enemy, {3, 0, 0});
    s->SetState(SearchTargetState::Search);
    Run(0.6);
    ASSERT_EQ(reports_.back(), only.health);
    reports_.clear();
    // Losing the only candidate must be reported as null at once, or the listener would keep
    // attacking a unit it may not target.
    only.health->SetNonTarget(true);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], nullptr);
    Run(1);
    EXPECT_EQ(reports_.size(), 1u) << "later picks find nothing and report nothing";
}

TEST_F(SearchTargetTest, MainTargets) {
    // The main target stands about 28 away, outside the zone, so it can be reported only because
    // it was set. A candidate beats it when other targets are allowed. Once its time of 1 s is
    // over, with nobody in the zone, the report is null.
    struct Row {
        const char* label;
        bool candidate;  // an enemy inside the zone
        bool canSearchOther;
        float time;
        double run;
        bool expectMain;  // the last report is the main target (else the candidate, or none)
    } rows[] = {
        {"a candidate wins over a main target that allows it", true, true, 4, 0.6, false},
        {"a main target that allows none wins", true, false, 4, 0.6, true},
        {"an ended main target with none left reports none", false, true, 1, 1.6, false},
    };
    for (const auto& r : rows) {
        // The list belongs to the fixture and survives the reset at the end of each row, so it has
        // to be emptied here.
        reports_.clear();
        auto* s = MakeSearch();
        Unit main = Target(HealthType::Enemy, {20, 0, 20}, "Main");
        Unit inside = r.candidate ? Target(HealthType::Enemy, {0, 0, 4}, "Inside") : Unit{};
        s->SetState(SearchTargetState::Search);
        s->SetMainTarget(main.health, r.time, r.canSearchOther);
        Run(r.run);
        ASSERT_FALSE(reports_.empty()) << r.label;
        if (r.expectMain) EXPECT_EQ(reports_.back(), main.health) << r.label;
        else EXPECT_EQ(reports_.back(), r.candidate ? inside.health : nullptr) << r.label;
        engine::Engine::ResetAll();
        PrepareGame();
    }
}

TEST_F(SearchTargetTest, OnlyBattleUnitsInBattleCountWhenAsked) {
    Floor();
    auto* s = MakeSearch();
    s->SearchOnlyBattleUnits = true;
    // Has health on the hunted side but is no battle unit, so it must stay out although it is the
    // nearest.
    Target(HealthType::Enemy, {2, 0, 0}, "Plain");
    auto idle = Spawn(Melee(), {0, 0, 3}, HealthType::Enemy);
    s->SetState(SearchTargetState::Search);
    Run(0.6);
    EXPECT_TRUE(reports_.empty());
    // The unit was inside the zone all along, so the next picks have to check its state again
    // instead of relying on its entry.
    idle.unit->SetState(BattleUnitState::Battle);
    Run(0.6);
    ASSERT_FALSE(reports_.empty());
    EXPECT_EQ(reports_.back(), idle.health);
}

TEST_F(SearchTargetTest, AlwaysActiveSearchNeverFallsBackToSearch) {
    auto* s = MakeSearch();
    s->AlwaysActiveSearch = true;
    s->SetState(SearchTargetState::Search);
    EXPECT_EQ(s->State(), SearchTargetState::ActiveSearch);
    // An active search widens its sphere from 6 to 15.
    EXPECT_FLOAT_EQ(s->SearchCollider()->radius(), 15);
    // More than twice the time after which an active search without a target falls back.
    Run(9);
    EXPECT_EQ(s->State(), SearchTargetState::ActiveSearch);
    s->AlwaysActiveSearch = false;
    // With the flag off, the usual fallback applies again and the sphere returns to its first
    // radius.
    Run(4.1);
    EXPECT_EQ(s->State(), SearchTargetState::Search);
    EXPECT_FLOAT_EQ(s->SearchCollider()->radius(), 6);
}

TEST_F(SearchTargetTest, SwitchingOffEmptiesTheCandidatesSilently) {
    auto* s = MakeSearch();
    Target(HealthType::Enemy, {3, 0, 0});
    s->SetState(SearchTargetState::Search);
    Run(0.6);
    reports_.clear();
    // Unlike a lost target, switching off reports no null, so whoever switches the search off has
    // to drop the old target itself.
    s->SetState(SearchTargetState::None);
    EXPECT_EQ(s->CandidateCount(), 0u);
    EXPECT_FALSE(s->SearchCollider()->enabled());
    Run(1);
    EXPECT_TRUE(reports_.empty());
    s->SetState(SearchTargetState::Search);  // enabling again finds what is already inside
    Run(0.6);
    EXPECT_EQ(s->CandidateCount(), 1u);
}

}  // namespace
}  // namespace qel::test
