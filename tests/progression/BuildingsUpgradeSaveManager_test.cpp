/*
 * Checks the building upgrade records, the upgrade notification and the two components that
 * animate a building's stages. The record tests work on static state in the manager and in Stock:
 * a test opens buildings, writes levels, fills the wallet, then reads prices, power or the
 * notifier's answer, so the order of those steps is what makes the case. The view tests instead
 * build a small object tree and let engine frames run the animations. The expected numbers are
 * worked out for the tower and barrack entities of the support header.
 */
#include "core/wallet/Stock.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/Time.h"
#include "engine/render/Renderers.h"
#include "progression/buildings/BuildingDoneAnimation.h"
#include "progression/buildings/BuildingNotification.h"
#include "progression/buildings/BuildingsUpgradeSaveManager.h"
#include "progression/buildings/IntStagesViewSerializableDictionary.h"
#include "progression/buildings/StagesView.h"
#include "tests/progression/BuildingsTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace qel {
namespace {

using namespace test::buildings;
using Mgr = BuildingsUpgradeSaveManager;

class BuildingsSaveTest : public test::BuildingsTest {
protected:
    // One list takes the entries of all three events, so a comparison checks the order between
    // events as well as their arguments.
    std::vector<std::string> seen;
    void Listen() {
        Mgr::OnChangeLevel().Add(this, [this](int id) { seen.push_back("change " + std::to_string(id)); });
        Mgr::OnUnlockLAbilityIndex().Add(
            this, [this](int id, int i) { seen.push_back("unlock " + std::to_string(id) + " " + std::to_string(i)); });
        Mgr::OnOpenNewBuilding().Add(this, [this](int id) { seen.push_back("open " + std::to_string(id)); });
    }
    // Writes straight into the saved record, so no maximum is applied here, unlike in SetLevel().
    // The list may be no longer than the record's three slots, since the index is not checked.
    static void Levels(int building, const std::vector<int>& levels) {
        for (int i = 0; i < static_cast<int>(levels.size()); ++i) Mgr::GetBuildingSave(building).UpgradesLevels[i] = levels[i];
    }
};

TEST_F(BuildingsSaveTest, AFreshSaveHasNoOpenBuildingAndNothingToUpgrade) {
    EXPECT_TRUE(Mgr::GetUnlockedBuildings().empty());
    Stock::Add(kGold, 100000, AnalResType::None);
    Stock::Add(MainOf(kTower), 100000, AnalResType::None);
    EXPECT_FALSE(BuildingNotification::CanUpgradeSomeBuilding());
    // Asking about a building makes its record, still closed.
    EXPECT_EQ(Mgr::GetLevel(kTower, 0), 1);
    // A new record starts with slot 0 at level 1 and the other two locked at 0.
    EXPECT_EQ(Mgr::GetLevels(kTower), (std::vector<int>{1, 0, 0}));
    EXPECT_FALSE(Mgr::IsOpen(kTower));
    EXPECT_TRUE(Mgr::GetUnlockedBuildings().empty());
    // Slot 0 now stands at 1 of 3 and both currencies are plentiful, so the closed state is what
    // keeps the answer false.
    EXPECT_FALSE(BuildingNotification::CanUpgradeSomeBuilding());
}

TEST_F(BuildingsSaveTest, PricesGrowWithTheLevelAndTheSlot) {
    struct Row {
        int slot, level, gold, main;
    };
    // Levels are clamped to the slot's maximum, 3.
    const Row rows[] = {{0, 1, 180, 17}, {2, 3, 540, 51}, {1, 0, 220, 20}, {1, 2, 360, 34}, {0, 7, 320, 31}, {0, -4, 110, 10}};
    // The rows fit 110 x (slot + 1) + 70 x level in gold and 10 x (slot + 1) + 7 x level in the
    // main resource. Slot 2 at level 3 gives 330 + 210 = 540 and 30 + 21 = 51.
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "slot " << r.slot << " level " << r.level);
        EXPECT_EQ(Mgr::TempGetCost(kTower, r.slot, r.level),
                  (std::vector<Cost>{{kGold, r.gold}, {MainOf(kTower), r.main}}));
    }
    Levels(kTower, {1, 0, 3});
    // GetCost() takes the level from the record. Slot 2 is at its maximum and still gets a price,
    // so a price is no sign that an upgrade is possible.
    EXPECT_EQ(Mgr::GetCost(kTower, 0), (std::vector<Cost>{{kGold, 180}, {MainOf(kTower), 17}}));
    EXPECT_EQ(Mgr::GetCost(kTower, 2), (std::vector<Cost>{{kGold, 540}, {MainOf(kTower), 51}}));
}

TEST_F(BuildingsSaveTest, PowerWeighsTheSlotsAndRoundsUp) {
    struct Row {
        std::vector<int> levels;
        int power;
    };
    // One level is worth 40 in slot 0, 60 in slot 1 and 80 in slot 2: {3, 2, 1} gives 120 + 120 +
    // 80 = 320.
    const Row rows[] = {{{1, 0, 0}, 40}, {{3, 2, 1}, 320}, {{0, 1, 0}, 60}, {{0, 0, 0}, 0}};
    for (const auto& r : rows) {
        Levels(kBarrack, r.levels);
        EXPECT_EQ(Mgr::GetBuildingMainPower(kBarrack), r.power);
    }
    // The slot figure has no weight: level x 40 - 40.
    EXPECT_EQ(Mgr::TempGetAbilitiesPower(kBarrack, 2, 1), 0);
    EXPECT_EQ(Mgr::TempGetAbilitiesPower(kBarrack, 2, 4), 120);
    Levels(kBarrack, {1, 3, 0});
    // Level -1 stands for the saved one: slot 1 holds 3, so 3 x 40 - 40 = 80.
    EXPECT_EQ(Mgr::TempGetAbilitiesPower(kBarrack, 1, -1), 80);
}

TEST_F(BuildingsSaveTest, SetLevelRaisesTheChangeThenTheUnlockOnlyForLevelOne) {
    Listen();
    Mgr::SetLevel(kTower, 1, 1);
    Mgr::SetLevel(kTower, 1, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"change 9001", "unlock 9001 1", "change 9001"}));
    EXPECT_EQ(Mgr::GetLevel(kTower, 1), 2);
    // Kept within [0, MaxLevel].
    Mgr::SetLevel(kTower, 2, 9);
    EXPECT_EQ(Mgr::GetLevel(kTower, 2), 3);
    Mgr::SetLevel(kTower, 0, -2);
    EXPECT_EQ(Mgr::GetLevel(kTower, 0), 0);
}

TEST_F(BuildingsSaveTest, OpeningTwiceRaisesOneEvent) {
    Listen();
    Mgr::OpenBuilding(kBarrack);
    Mgr::OpenBuilding(kTower);
    Mgr::OpenBuilding(kBarrack);
    EXPECT_EQ(seen, (std::vector<std::string>{"open 9002", "open 9001"}));
    // The list keeps the order of opening, not the order of ids: 9002 comes before 9001.
    EXPECT_EQ(Mgr::GetUnlockedBuildings(), (std::vector<int>{kBarrack, kTower}));
}

TEST_F(BuildingsSaveTest, ReachablePowerSpendsTheMainResourceOfTheStrongestOpenBuilding) {
    // Nothing open: nothing reachable, and the actuality is the last band rather than a division.
    EXPECT_EQ(Mgr::GetMaxAvailableBuildingPower(), 0);
    EXPECT_EQ(Mgr::GetBuildingActuality(kTower), 0);
    EXPECT_EQ(Mgr::GetKostylActualityColor(kTower), engine::Color(1, 0.5f, 0.37f, 1));

    Mgr::OpenBuilding(kTower);
    Stock::Add(MainOf(kTower), 40, AnalResType::None);
    // 1 -> 2 costs 17, leaving 23; 2 -> 3 costs 24.
    EXPECT_EQ(Mgr::GetMaxAvailableBuildingPower(), 80);
    // The tower's present power over the reachable power: 40 / 80.
    EXPECT_FLOAT_EQ(Mgr::GetBuildingActuality(kTower), 0.5f);
    EXPECT_EQ(Mgr::GetKostylActualityColor(kTower), engine::Color(1, 0.5f, 0.37f, 1));

    // The barrack is stronger, so its resource counts; its slot 1 adds 60 a step.
    Mgr::OpenBuilding(kBarrack);
    // The starting power is 40 + 60 = 100. Slot 2 stays locked and adds nothing.
    Levels(kBarrack, {1, 1, 0});
    Stock::Add(MainOf(kBarrack), 17 + 24 + 27, AnalResType::None);
    // Slot 0: 17 and 24 (2 steps, +80); slot 1: 27 (+60); then 34 is out of reach.
    EXPECT_EQ(Mgr::GetMaxAvailableBuildingPower(), 100 + 80 + 60);
    EXPECT_EQ(Mgr::GetKostylActualityColor(kBarrack), engine::Color(1, 0.5f, 0.37f, 1));
    // Slots 0 and 1 are at the barrack's maximum of 5, so slot 2 alone can still grow.
    Levels(kBarrack, {5, 5, 1});
    // With the earlier 68 taken out, the wallet holds 80, one short of the 37 + 44 that two steps
    // cost.
    Stock::Take(MainOf(kBarrack), 17 + 24 + 27, AnalResType::None);
    Stock::Add(MainOf(kBarrack), 37 + 43, AnalResType::None);
    // 200 + 300 + 80 = 580; one step of slot 2 (37) adds 80, the next costs 44: 580 / 660 is above 0.8.
    EXPECT_EQ(Mgr::GetMaxAvailableBuildingPower(), 660);
    EXPECT_EQ(Mgr::GetKostylActualityColor(kBarrack), engine::Color(0.42f, 1, 0.37f, 1));
    // The tower is measured against the strongest building's reach, not its own: 40 / 660 falls in
    // the last band.
    EXPECT_EQ(Mgr::GetKostylActualityColor(kTower), engine::Color(1, 0.5f, 0.37f, 1));
}

TEST_F(BuildingsSaveTest, OnlyAnUnlockedSlotBelowItsMaximumWithThePriceIsUpgradable) {
    Mgr::OpenBuilding(kTower);
    Levels(kTower, {3, 1, 0});
    Stock::Add(kGold, 100000, AnalResType::None);
    Stock::Add(MainOf(kTower), 100000, AnalResType::None);
    EXPECT_FALSE(BuildingNotification::CanUpgradeBuildingAbility(kTower, 0));  // at its maximum
    EXPECT_TRUE(BuildingNotification::CanUpgradeBuildingAbility(kTower, 1));
    EXPECT_FALSE(BuildingNotification::CanUpgradeBuildingAbility(kTower, 2));  // locked
    EXPECT_TRUE(BuildingNotification::CanUpgradeSomeBuilding());
    // Slot 2 at level 0 still counts as locked, so a full wallet does not make the building
    // upgradable.
    Levels(kTower, {3, 3, 0});
    EXPECT_FALSE(BuildingNotification::CanUpgradeBuilding(kTower));
    // From level 2, slot 1 costs 220 + 140 = 360 gold. Holding exactly the price is enough, which
    // the single coin added below shows.
    Levels(kTower, {3, 2, 0});
    Stock::Take(kGold, 100000 - 359, AnalResType::None);  // one short of 360
    EXPECT_FALSE(BuildingNotification::CanUpgradeBuilding(kTower));
    Stock::Add(kGold, 1, AnalResType::None);
    EXPECT_TRUE(BuildingNotification::CanUpgradeBuilding(kTower));
}

TEST_F(BuildingsSaveTest, AbilityListsOtherThanThreeLongAnswerOnlyTheSlotsTheyFill) {
    EXPECT_EQ(Mgr::AbilityIndexToId(kShort, 0), AbilityOf(kShort, 0));
    // An id of -1 marks a slot without an ability. Its maximum is 0, and SetLevel() clamps to
    // that.
    EXPECT_EQ(Mgr::AbilityIndexToId(kShort, 1), -1);
    EXPECT_EQ(Mgr::GetMaxLevel(kShort, 2), 0);
    Mgr::SetLevel(kShort, 1, 1);  // no ability there: held at 0
    EXPECT_EQ(Mgr::GetLevel(kShort, 1), 0);
    // The lookup by ability id covers the whole list, so it can return 3, an index for which the
    // record holds no level.
    EXPECT_EQ(Mgr::AbilityIdToIndex(kLong, AbilityOf(kBarrack, 0)), 3);
    EXPECT_EQ(Mgr::AbilityIdToIndex(kLong, 4242), -1);
    Mgr::SetLevel(kLong, 3, 1);  // a fourth slot is no slot
    EXPECT_EQ(Mgr::GetLevels(kLong).size(), 3u);
}

TEST_F(BuildingsSaveTest, RecordsSurviveARestart) {
    Mgr::OpenBuilding(kBarrack);
    Mgr::SetLevel(kBarrack, 1, 4);
    // Asking for a level is enough to make a record for the tower. It must come back closed, and
    // must not show up among the unlocked buildings.
    Mgr::GetLevel(kTower, 0);
    SaveAndRestart();
    EXPECT_EQ(Mgr::GetUnlockedBuildings(), (std::vector<int>{kBarrack}));
    EXPECT_EQ(Mgr::GetLevels(kBarrack), (std::vector<int>{1, 4, 0}));
    EXPECT_FALSE(Mgr::IsOpen(kTower));
}

TEST_F(BuildingsSaveTest, ADamagedRecordGetsLockedSlots) {
    // The stored list has one level for three slots. The missing ones read as 0, so the power is 2
    // x 40 = 80.
    SaveLoadDataManager::Save(BuildingsSaveData::SAVE_KEY,
                              R"({"Buildings":[{"IsOpen":true,"BuildingId":9001,"UpgradesLevels":[2]}]})");
    EXPECT_EQ(Mgr::GetLevels(kTower), (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(Mgr::GetBuildingMainPower(kTower), 80);
}

TEST_F(BuildingsSaveTest, TheWalletIsWatchedOnlyWhileTheBattleWindowIsOpen) {
    int raised = 0;
    BuildingNotification::OnCanUpgradeLevel().Add(this, [&] { ++raised; });
    Mgr::OpenBuilding(kTower);
    // Opening a building does not start the watch; the window event does.
    EXPECT_FALSE(BuildingNotification::IsWatchingStock());
    BuildingNotification::OnOpenWindow(WindowType::BattleWindow);
    EXPECT_TRUE(BuildingNotification::IsWatchingStock());
    // Slot 0 at level 1 costs 180 gold and 17 of the main resource, so the event has to wait for
    // the second Add().
    Stock::Add(kGold, 180, AnalResType::None);  // not yet the main resource
    EXPECT_EQ(raised, 0);
    Stock::Add(MainOf(kTower), 17, AnalResType::None);
    EXPECT_EQ(raised, 1);
    BuildingNotification::OnCloseWindow(WindowType::BattleWindow);
    Stock::Add(kGold, 1, AnalResType::None);
    EXPECT_EQ(raised, 1);
    // The window is opened again so that Cleanup() has a running watch to end without a close
    // event.
    BuildingNotification::OnOpenWindow(WindowType::BattleWindow);
    BuildingNotification::Cleanup();
    EXPECT_FALSE(BuildingNotification::IsWatchingStock());
}

class StagesViewTest : public test::Fresh {
protected:
    // The children become stages 0 to count - 1 in the order they are created, and Active() reads
    // their flags back in that order.
    StagesView* Make(int count, bool single) {
        auto* go = engine::GameObject::Create("Model");
        for (int i = 0; i < count; ++i) engine::GameObject::Create("Stage" + std::to_string(i), go->transform());
        auto* v = go->AddComponent<StagesView>();
        v->single = single;
        return v;
    }
    static std::vector<bool> Active(StagesView* v) {
        std::vector<bool> out;
        for (auto* c : v->transform()->children()) out.push_back(c->gameObject()->activeSelf());
        return out;
    }
};

TEST_F(StagesViewTest, StackedShowsFromTheStageOnAndSingleShowsOnlyIt) {
    auto* stacked = Make(5, false);
    stacked->SetStage(2, false);
    EXPECT_EQ(Active(stacked), (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(stacked->MaxStage(), 4);
    auto* single = Make(5, true);
    single->SetStage(2, false);
    EXPECT_EQ(Active(single), (std::vector<bool>{false, false, true, false, false}));
    single->SetMaxStage(false);
    EXPECT_EQ(Active(single), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(single->currentStage(), 4);
}

TEST_F(StagesViewTest, ABumpShakesFromTheScaleAtCreationAndEndsOnIt) {
    auto* v = Make(2, true);
    // The leftover 2 must not become the base of the shake: a scale above 1.1 after any of the 40
    // frames fails the test.
    v->transform()->setLocalScale({2, 2, 2});  // left over from something else
    v->SetStage(1, true);
    bool moved = false;
    for (int i = 0; i < 40; ++i) {
        engine::Engine::Frame();
        const float x = v->transform()->localScale().x;
        EXPECT_LE(x, 1.1f);
        if (x != 1) moved = true;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(v->transform()->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(StagesViewTest, TheDoneAnimationShowsTheNextStageAndLandsWhereItStarted) {
    auto* v = Make(3, true);
    v->SetStage(0, false);
    auto* anim = v->gameObject()->AddComponent<BuildingDoneAnimation>();
    auto* poof = engine::GameObject::Create("Poof")->AddComponent<engine::ParticleSystem>();
    // The particles are silent before the animation and last 10 seconds against a loop of 4, so
    // isPlaying() at the end shows that the animation started them.
    poof->playOnAwake = false;
    poof->duration = 10;
    poof->Stop(true);
    anim->poofParticle = poof;
    int completed = 0;
    double completedAt = 0;
    anim->StartAnimation([&] {
        ++completed;
        completedAt = engine::Time::time();
    }, v, 2);
    bool rose = false;
    // The completion time is compared as an absolute value, which needs the clock to stand near 0
    // when the animation starts. Running on to 4 leaves time for a second, unwanted completion to
    // be counted.
    while (engine::Time::time() < 4) {
        engine::Engine::Frame();
        if (v->transform()->localPosition().y > 1.5f) rose = true;
        // The stage changes at the top of the rise, not before.
        if (!rose) {
            EXPECT_EQ(v->currentStage(), 0);
        }
    }
    EXPECT_TRUE(rose);
    EXPECT_EQ(completed, 1);
    // 0.5 wait + 0.6 rise + 0.6 turn + 0.3 shake + 0.5 landing.
    EXPECT_NEAR(completedAt, 2.5, 0.1);
    EXPECT_EQ(v->currentStage(), 2);
    EXPECT_TRUE(poof->isPlaying());
    EXPECT_NEAR(v->transform()->localPosition().y, 0, 1e-4f);
    EXPECT_NEAR(v->transform()->localScale().x, 1, 1e-4f);
    const auto e = v->transform()->localEulerAngles();
    // An angle just under a full turn counts as zero: 359.9995 plus 0.001 wraps to 0.0005. The
    // turn about y is not checked.
    EXPECT_NEAR(std::fmod(std::fabs(e.x) + 1e-3f, 360.0f), 0, 0.01f);
    EXPECT_NEAR(std::fmod(std::fabs(e.z) + 1e-3f, 360.0f), 0, 0.01f);
}

}  // namespace
}  // namespace qel
