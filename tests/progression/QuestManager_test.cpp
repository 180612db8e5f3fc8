/*
 * Tests how quests count, complete, follow one another and survive a save. Most tests write a
 * small chain as JSON, feed it through direct events, the wallet, upgrades or scene targets, and
 * then read the current quest's count and index. Completing a quest and moving the chain are
 * separate steps: the move needs the driver that a loaded level brings, so tests about the index
 * call LoadLevel while tests about counting mostly do without it. Static state carries the quest
 * progress, which is why the save tests reset it before reading back.
 */
#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "engine/Storage.h"
#include "progression/QuestManager.h"
#include "progression/QuestOutline.h"
#include "progression/QuestTarget.h"
#include "progression/QuestTargets.h"
#include "progression/QuestZoneTarget.h"
#include "progression/UpgradesManager.h"
#include "tests/progression/QuestTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace qel::test {
namespace {

// One call of QuestManager::Event, with its fields in argument order.
struct Sent {
    std::string first, second, event;
    int count;
    std::string unique;
};

// The events are sent in order to a chain of one quest; count and completed describe that quest
// after the last of them.
struct MatchRow {
    const char* name;
    std::string quest;  // QuestData fields
    std::vector<Sent> events;
    int count;
    bool completed;
};

std::string StockCollect25() {
    return R"("Count":100,"QuestEvents":)" + QuestChainTest::Events("Stock", "25", "Collect");
}

// Counts are not capped at the target: 30 + 80 gives 110 for a target of 100. A second name of "0"
// takes any resource, so 30 + 5 gives 35. In both unique-name rows exactly one of the two kills
// may count. With overridden events the kill is ignored and only the 20 spent count. Once a quest
// is complete, later events are dropped, so the last row stays at 10 and does not reach 20.
const MatchRow kMatchRows[] = {
    {"CountedStockCompletesPastItsTarget", StockCollect25(),
     {{"Stock", "25", "Collect", 30, ""}, {"Stock", "25", "Collect", 80, ""}}, 110, true},
    {"AnotherResourceDoesNothing", StockCollect25(), {{"Stock", "1016", "Collect", 30, ""}}, 0, false},
    {"AnotherEventNameDoesNothing", StockCollect25(), {{"Stock", "25", "Spend", 30, ""}}, 0, false},
    {"AnotherKindDoesNothing", StockCollect25(), {{"Resource", "25", "Collect", 30, ""}}, 0, false},
    {"SecondNameZeroAcceptsAny",
     R"("Count":100,"QuestEvents":)" + QuestChainTest::Events("Stock", "0", "Collect"),
     {{"Stock", "1016", "Collect", 30, ""}, {"Stock", "7", "Collect", 5, ""}}, 35, false},
    {"UniqueNameMustMatch",
     R"("Count":5,"QuestEvents":)" + QuestChainTest::Events("Enemy", "7", "Kill", "Boss"),
     {{"Enemy", "7", "Kill", 1, "Other"}, {"Enemy", "8", "Kill", 1, "Boss"}}, 1, false},
    {"UniqueNameOnlyForSearchMatchesBySecondName",
     R"("Count":5,"UniqueNameOnlyForSearch":true,"QuestEvents":)" + QuestChainTest::Events("Enemy", "7", "Kill", "Boss"),
     {{"Enemy", "7", "Kill", 1, "Other"}, {"Enemy", "8", "Kill", 1, "Boss"}}, 1, false},
    {"OverriddenEventsCount",
     R"("Count":50,"OverrideQuestEventsForComplete":true,"QuestEvents":)" + QuestChainTest::Events("Enemy", "7", "Kill") +
         R"(,"QuestEventsForComplete":)" + QuestChainTest::Events("Stock", "25", "Spend"),
     {{"Enemy", "7", "Kill", 1, ""}, {"Stock", "25", "Spend", 20, ""}}, 20, false},
    {"CompletedQuestIgnoresEvents",
     R"("Count":10,"QuestEvents":)" + QuestChainTest::Events("Stock", "25", "Collect"),
     {{"Stock", "25", "Collect", 10, ""}, {"Stock", "25", "Collect", 10, ""}}, 10, true},
};

class QuestMatching : public QuestChainTest, public ::testing::WithParamInterface<MatchRow> {};

TEST_P(QuestMatching, CountsOnlyWhatTheQuestAsksFor) {
    const auto& row = GetParam();
    WriteChain({row.quest});
    for (const auto& e : row.events) QuestManager::Event(e.first, e.second, e.event, e.count, e.unique);
    const auto* state = QuestManager::GetCurrentQuestSave();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Count, row.count);
    EXPECT_EQ(state->IsCompleted, row.completed);
    // The saved state and the lookup by quest id must give the same answer.
    EXPECT_EQ(QuestManager::IsCompleteQuest(kFirstQuestId), row.completed);
}

INSTANTIATE_TEST_SUITE_P(Rows, QuestMatching, ::testing::ValuesIn(kMatchRows),
                         [](const auto& info) { return std::string(info.param.name); });

// An AutoComplete quest takes its count from what the wallet holds, so the count can also fall: 60
// added and 20 taken leave 40 after the check. The 500 of another resource change nothing, and 40
// + 60 reaches the target of 100 exactly.
TEST_F(QuestChainTest, WalletEventsReachTheQuestAndAutoCompletionFollowsTheWallet) {
    WriteChain({R"("Count":100,"AutoComplete":true,"QuestEvents":)" + Events("Stock", "25", "Collect")});
    QuestManager::Initialization();  // as at start-up: the wallet hooks go in first
    Stock::Add(25, 60, AnalResType::None);
    EXPECT_EQ(QuestManager::GetCurrentQuestSave()->Count, 60);
    Stock::Take(25, 20, AnalResType::None);
    QuestManager::CheckQuestComplete();
    EXPECT_EQ(QuestManager::GetCurrentQuestSave()->Count, 40);
    Stock::Add(1016, 500, AnalResType::None);
    EXPECT_EQ(QuestManager::GetCurrentQuestSave()->Count, 40);
    Stock::Add(25, 60, AnalResType::None);
    EXPECT_TRUE(QuestManager::IsCompleteQuest(kFirstQuestId));
}

TEST_F(QuestChainTest, UpgradesCountAndTheirLevelsAreSaved) {
    WriteChain({R"("Count":2,"AutoComplete":true,"QuestEvents":)" + Events("PlayerUpgrade", "119", "Upgrade")});
    QuestManager::Initialization();
    UpgradesManager::UpgradeToNextLevel(119);
    EXPECT_EQ(QuestManager::GetCurrentQuestSave()->Count, 1);
    // Upgrade 3 is not the one asked for: it leaves the quest at 1, yet its level is saved along
    // with the others.
    UpgradesManager::UpgradeToNextLevel(3);
    UpgradesManager::UpgradeToNextLevel(119);
    EXPECT_TRUE(QuestManager::IsCompleteQuest(kFirstQuestId));

    ApplicationLoader::CallSaveEvent();
    EXPECT_EQ(SaveLoadDataManager::Load<UpgradeSave>("UpgradeSave").Upgrades, (std::map<int, int>{{3, 1}, {119, 2}}));
}

TEST_F(QuestChainTest, DesignerNameThatIsNoNumberCountsAsZeroWithALog) {
    WriteChain({R"("Count":2,"AutoComplete":true,"QuestEvents":)" + Events("PlayerUpgrade", "1x9", "Upgrade")});
    // The capture has to exist before the check that writes the message.
    engine::LogCapture log;
    QuestManager::CheckQuestComplete();
    EXPECT_EQ(QuestManager::GetCurrentQuestSave()->Count, 0);
    EXPECT_FALSE(QuestManager::IsCompleteQuest(kFirstQuestId));
    EXPECT_TRUE(log.Contains("is not a number: \"1x9\""));
}

// A scene object a kill quest counts.
class Mark : public engine::Component, public IQuestTarget {
public:
    bool dead = false;
    float GetEventValue(const std::string&) const override { return dead ? 1.f : 0.f; }
    // True while the mark is alive, meaning it can still add to the quest. When no registered
    // target can, a quest that does not ignore this answer completes even below its target.
    bool CanComplete(const std::string&) const override { return !dead; }
};

struct KillRow {
    const char* name;
    bool ignoreCanComplete;
    int killed;
    int count;
    bool completed;
};

// The target is 5 but only three enemies exist, so the counter alone can never reach it. With two
// dead, one can still add; with three dead, only IgnoreCanComplete decides whether 3 of 5 is
// enough.
const KillRow kKillRows[] = {
    {"TwoOfThreeDeadCountsTwo", false, 2, 2, false},
    {"AllDeadCompletesBelowTheTarget", false, 3, 3, true},
    {"AllDeadStaysOpenWhenOnlyTheCounterCounts", true, 3, 3, false},
};

class KillQuest : public QuestChainTest, public ::testing::WithParamInterface<KillRow> {};

TEST_P(KillQuest, SumsTheMarkedEnemies) {
    const auto& row = GetParam();
    // "Sum" adds up the values of the matching targets, here 1 for each dead mark and 0 for each
    // living one.
    WriteChain({std::string(R"("Count":5,"AutoComplete":true,"CountingType":"Sum","IgnoreCanComplete":)") +
                (row.ignoreCanComplete ? "true" : "false") + R"(,"QuestEvents":)" + Events("Enemy", "7", "Kill")});
    std::vector<engine::GameObject*> enemies;
    for (int i = 0; i < 3; ++i) {
        auto* go = engine::GameObject::Create("Enemy");
        go->AddComponent<Mark>();
        auto* target = go->AddComponent<QuestTarget>();
        target->FirstName = "Enemy";
        target->SecondName = "7";
        // Registered by hand, after the names are set and the Mark is in place, because this test
        // runs no frame.
        target->Register();
        enemies.push_back(go);
    }
    for (int i = 0; i < row.killed; ++i) {
        // The mark must be dead before the event goes out, since the recount reads its value then.
        enemies[static_cast<std::size_t>(i)]->GetComponent<Mark>()->dead = true;
        QuestEvents kill;
        kill.EventName = "Kill";
        QuestManager::Event(kill, enemies[static_cast<std::size_t>(i)], 1);
    }
    EXPECT_EQ(QuestManager::GetCurrentQuestSave()->Count, row.count);
    EXPECT_EQ(QuestManager::IsCompleteQuest(kFirstQuestId), row.completed);
}

INSTANTIATE_TEST_SUITE_P(Rows, KillQuest, ::testing::ValuesIn(kKillRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A QuestTarget needs a component with the IQuestTarget behaviour on its object, and "Plain" has
// none, so its registration is refused without an update. The marked object registers once however
// often it is asked, and destroying it sends the second update.
TEST_F(QuestChainTest, TargetsRegisterOnlyWithBehaviourAndLeaveWhenDestroyed) {
    WriteChain({R"("Count":1,"AutoComplete":true,"QuestEvents":)" + Events("Enemy", "0", "Kill")});
    int updates = 0;
    QuestManager::OnUpdateTargets().Add(this, [&] { ++updates; });
    auto* plain = engine::GameObject::Create("Plain")->AddComponent<QuestTarget>();
    plain->FirstName = "Enemy";
    plain->Register();
    EXPECT_FALSE(plain->IsRegistered());

    auto* go = engine::GameObject::Create("Enemy");
    go->AddComponent<Mark>()->dead = true;
    auto* marked = go->AddComponent<QuestTarget>();
    marked->FirstName = "Enemy";
    marked->Register();
    marked->Register();
    ASSERT_EQ(QuestManager::GetCurrentQuestTargets()->size(), 1u);
    EXPECT_EQ(updates, 1);

    engine::DestroyImmediate(go);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(QuestManager::GetCurrentQuestTargets()->empty());
    // With no target left the quest can still progress.
    QuestManager::CheckQuestComplete();
    // An empty target list is not the same as a list of dead ones, which completes the quest in
    // the KillQuest rows.
    EXPECT_FALSE(QuestManager::IsCompleteQuest(kFirstQuestId));
}

TEST_F(QuestChainTest, OutlineIsAddedOnceAndRemoved) {
    WriteChain({});
    auto* go = engine::GameObject::Create("Building");
    auto* shown = engine::GameObject::Create("Roof");
    auto* target = go->AddComponent<QuestTarget>();
    target->outlineTargets.emplace_back(shown);
    target->OutlineActivate();
    target->OutlineActivate();
    EXPECT_EQ(shown->GetComponents<QuestOutline>().size(), 1u);
    target->OutlineDeactivate();
    // The outline is looked for again only after a frame, so a removal that waits for the end of
    // the frame counts too.
    engine::Engine::Frame();
    EXPECT_TRUE(shown->GetComponents<QuestOutline>().empty());
}

// The zone has no quest id of its own to set: it is read from the target's SecondName, so "11"
// ties the zone to quest 11 and text that is no number gives 0.
QuestZoneTarget* MakeZone(const std::string& questId, bool alwaysActive) {
    auto* go = engine::GameObject::Create("Zone");
    auto* zone = go->AddComponent<QuestZoneTarget>();
    zone->alwaysActive = alwaysActive;
    auto* target = go->AddComponent<QuestTarget>();
    target->FirstName = "QuestZoneTarget";
    target->SecondName = questId;
    return zone;
}

// Quests 11 and 12 each wait for their own zone. At index 0 only zone 11 and the always active one
// are on; completing zone 11 moves the index to 1 and switches zone 11 off and zone 12 on.
TEST_F(QuestChainTest, ZonesFollowTheCurrentQuestAndCountTheirArrival) {
    WriteChain({R"("Count":1,"QuestEvents":)" + Events("QuestZoneTarget", "11", "OnPosition"),
                R"("Count":1,"QuestEvents":)" + Events("QuestZoneTarget", "12", "OnPosition")});
    // The level comes first, as its driver moves the chain when a zone completes.
    LoadLevel();
    engine::LogCapture log;
    auto* own = MakeZone("11", false);
    auto* later = MakeZone("12", false);
    auto* always = MakeZone("1x2", true);
    engine::Engine::Frame();
    EXPECT_TRUE(log.Contains("is not a number: \"1x2\""));
    EXPECT_EQ(always->QuestId(), 0);
    EXPECT_EQ((std::vector<bool>{own->IsActive(), later->IsActive(), always->IsActive()}),
              (std::vector<bool>{true, false, true}));
    // Counted from here, so polls made while the zones started do not matter. Polling is timed and
    // not done every frame: 1.45 seconds bring exactly two.
    const int polls = own->PollCount();
    RunFor(1.45);
    EXPECT_EQ(own->PollCount() - polls, 2);

    later->Complete();  // not the current quest's zone
    EXPECT_EQ(QuestManager::GetCurrentQuestIndex(), 0);
    own->Complete();
    EXPECT_EQ(QuestManager::GetCurrentQuestIndex(), 1);
    EXPECT_EQ((std::vector<bool>{own->IsActive(), later->IsActive(), always->IsActive()}),
              (std::vector<bool>{false, true, true}));
    // A zone that has been switched off must also stop polling, so this number may not grow.
    const int stopped = own->PollCount();
    RunFor(1.5);
    EXPECT_EQ(own->PollCount(), stopped);
}

// --- the chain and its driver ---

std::vector<std::string> ThreeGoldQuests() {
    return {R"("Count":10,"QuestEvents":)" + QuestChainTest::Events("Stock", "25", "Collect"),
            R"("Count":10,"AutoComplete":true,"QuestEvents":)" + QuestChainTest::Events("Stock", "25", "Collect"),
            R"("Count":1000,"QuestEvents":)" + QuestChainTest::Events("Stock", "25", "Collect")};
}

// Only the first quest is within reach. The two long ones leave room to notice a chain that moves
// twice: it would stand at 2 instead of 1.
std::vector<std::string> TenThenTwoLongOnes() {
    return {R"("Count":10,"QuestEvents":)" + QuestChainTest::Events("Stock", "25", "Collect"),
            R"("Count":1000,"QuestEvents":)" + QuestChainTest::Events("Stock", "25", "Collect"),
            R"("Count":1000,"QuestEvents":)" + QuestChainTest::Events("Stock", "25", "Collect")};
}

// Adding 20 fulfils the first quest, and its AutoComplete successor finds those 20 in the wallet
// as soon as it becomes current, so one call moves the index from 0 to 2.
TEST_F(QuestChainTest, FulfilledSuccessorCompletesInTheSameStep) {
    WriteChain(ThreeGoldQuests());
    LoadLevel();
    Stock::Add(25, 20, AnalResType::None);
    EXPECT_TRUE(QuestManager::IsCompleteQuest(kFirstQuestId));
    EXPECT_TRUE(QuestManager::IsCompleteQuest(kFirstQuestId + 1));
    EXPECT_EQ(QuestManager::GetCurrentQuestIndex(), 2);

    // At the end of the chain a further completion changes nothing.
    int completions = 0;
    // Subscribed after the first two completions, so only the last quest's is counted; the
    // explicit CompleteQuest call after it adds none.
    QuestManager::OnCompleteQuest().Add(this, [&](const QuestData*, int) { ++completions; });
    Stock::Add(25, 1000, AnalResType::None);
    QuestManager::CompleteQuest();
    EXPECT_EQ(QuestManager::GetCurrentQuestIndex(), 2);
    EXPECT_EQ(completions, 1);
}

TEST_F(QuestChainTest, CompletionWithoutADriverMovesTheChainOnceAtTheNextLevel) {
    WriteChain(TenThenTwoLongOnes());
    QuestManager::Initialization();
    Stock::Add(25, 10, AnalResType::None);
    EXPECT_TRUE(QuestManager::IsCompleteQuest(kFirstQuestId));
    // Without a driver the quest is marked complete but the index waits; loading a level makes up
    // for the move.
    EXPECT_EQ(QuestManager::GetCurrentQuestIndex(), 0);
    LoadLevel();
    EXPECT_EQ(QuestManager::GetCurrentQuestIndex(), 1);
    RunFor(2.5);  // the driver's delayed check moves nothing further
    EXPECT_EQ(QuestManager::GetCurrentQuestIndex(), 1);
}

// Each destroyed level must take its driver's subscriptions with it. If they stayed, one
// completion would be handled several times and the chain would move by more than one.
TEST_F(QuestChainTest, ThreeLevelLoadsThenOneCompletionMoveTheChainByOne) {
    WriteChain(TenThenTwoLongOnes());
    for (int i = 0; i < 3; ++i) {
        auto* world = LoadLevel();
        engine::DestroyImmediate(world);
    }
    LoadLevel();
    // Counting begins after the last load, so the single start comes from the completion alone.
    int starts = 0;
    QuestManager::OnStartNewQuest().Add(this, [&](const QuestData*, int) { ++starts; });
    Stock::Add(25, 10, AnalResType::None);
    EXPECT_EQ(QuestManager::GetCurrentQuestIndex(), 1);
    EXPECT_EQ(starts, 1);
}

TEST_F(QuestChainTest, FreshSaveStartsTheFirstQuestAfterASecond) {
    WriteChain(ThreeGoldQuests());
    std::vector<int> started;
    QuestManager::OnStartNewQuest().Add(this, [&](const QuestData* q, int index) {
        started.push_back(index);
        // A missing quest compares as id 0 and fails the test instead of crashing it.
        EXPECT_EQ(q ? q->QuestId : 0, kFirstQuestId);
    });
    RunFor(0.9);
    EXPECT_TRUE(started.empty());
    // 0.9 + 0.2 seconds crosses the one-second delay; the list must then hold index 0 exactly
    // once.
    RunFor(0.2);
    EXPECT_EQ(started, (std::vector<int>{0}));
}

TEST_F(QuestChainTest, SaveWithAWorldEntryStartsNothing) {
    WriteChain(ThreeGoldQuests());
    // Written before the quest manager is first used, so this is the save it finds. The entry for
    // world 0 is enough to count as an old save, even with no quests in it.
    SaveLoadDataManager::Save(QuestManager::SaveKey, R"([{"Key":0,"Value":{"WorldId":0,"CurrentQuestIndex":0,"Quests":[]}}])");
    int started = 0;
    QuestManager::OnStartNewQuest().Add(this, [&](const QuestData*, int) { ++started; });
    RunFor(1.5);
    EXPECT_EQ(started, 0);
}

struct SaveRow {
    const char* name;
    std::string text;
    int index;
    bool firstCompleted;
};

// Both an empty map and unreadable text fall back to the start of the chain. The array form
// restores index 2 although it records only quest 11.
const SaveRow kSaveRows[] = {
    {"EmptyMap", "{}", 0, false},
    {"Unreadable", "not a save", 0, false},
    {"KeyValueArray",
     R"([{"Key":0,"Value":{"WorldId":0,"CurrentQuestIndex":2,"Quests":[{"QuestId":11,"Count":3,"IsCompleted":true,"IsGetReward":false}]}}])",
     2, true},
};

class QuestSaves : public QuestChainTest, public ::testing::WithParamInterface<SaveRow> {};

TEST_P(QuestSaves, StoredTextReadsBackAndRoundTrips) {
    const auto& row = GetParam();
    WriteChain(ThreeGoldQuests());
    SaveLoadDataManager::Save(QuestManager::SaveKey, row.text);
    EXPECT_EQ(QuestManager::GetCurrentQuestIndex(), row.index);
    EXPECT_EQ(QuestManager::IsCompleteQuest(kFirstQuestId), row.firstCompleted);

    ApplicationLoader::CallSaveEvent();
    // A copy, not a reference: the reset below clears the static state it comes from, and the
    // comparison needs the old entries.
    const auto written = QuestManager::Saves();
    engine::ResetStatics();
    engine::Storage::SetDataDir(dataDir());
    QuestManager::LoadSave();
    const auto& read = QuestManager::Saves();
    ASSERT_EQ(read.size(), written.size());
    EXPECT_EQ(QuestManager::GetCurrentQuestIndex(), row.index);
    EXPECT_EQ(QuestManager::IsCompleteQuest(kFirstQuestId), row.firstCompleted);
}

INSTANTIATE_TEST_SUITE_P(Rows, QuestSaves, ::testing::ValuesIn(kSaveRows),
                         [](const auto& info) { return std::string(info.param.name); });

// No quest has counted anything yet, and the record must still be in the very first save.
TEST_F(QuestChainTest, FirstSaveOfAFreshRunHoldsTheQuestRecord) {
    WriteChain(ThreeGoldQuests());
    QuestManager::Initialization();
    ApplicationLoader::CallSaveEvent();
    EXPECT_TRUE(SaveLoadDataManager::Contains(QuestManager::SaveKey));
}

}  // namespace
}  // namespace qel::test
