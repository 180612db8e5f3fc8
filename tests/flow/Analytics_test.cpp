/*
 * Sends analytics events through the game's own entry points and checks what comes out, both in
 * the in-memory list of sent events and in the lines read back from the engine's analytics store.
 * An event with merge type None goes out at once; one with Sum or Average waits in a cache until
 * SendCachedEvents, and resource records wait for the application's save event. The tests share
 * that static state only within themselves, since the Flow fixture gives a fresh game per test.
 * One test restarts on the same data folder to show that cached figures outlive the run.
 */
#include "core/analytics/AnalyticsCache.h"
#include "core/analytics/MyAnalytics.h"
#include "app/analytics/MyMetaAnalytics.h"
#include "core/analytics/ResourceAnalytic.h"
#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Analytics.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "flow/FlowTestSupport.h"
#include "progression/RankManager.h"
#include "progression/SquadSaveManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

// An event with its parameters and the id expected for it. The parameter names never show up in
// the id, so the order of the values is what gives them meaning.
struct IdCase {
    const char* name;
    AnalyticsData data;
    std::string id;
};

TEST_F(Flow, DesignEventIdsJoinTheParameterTexts) {
    // A parameter without a value keeps its place as an empty text: "x" with a missing "a" and b =
    // 1 gives "x::1", not "x:1". Booleans are written "True" and "False", and an event without
    // parameters has no colon.
    const std::vector<IdCase> cases = {
        {"start_level", {{"level", 5}, {"sceneName", "VokLevel2"}}, "start_level:5:VokLevel2"},
        {"app_install", {}, "app_install"},
        {"x", {{"a", std::nullopt}, {"b", 1}}, "x::1"},
        {"finish_level", {{"IsComplete", true}, {"isLeave", false}}, "finish_level:True:False"},
        {"rank_achieve", {{"rankType", RankType::WarHero}}, "rank_achieve:WarHero"},
        {"fps", {{"v", 2.5f}}, "fps:2.5"},
    };
    for (auto& c : cases) {
        // Merge type None sends at once, which is why back() is this case's event.
        MyAnalytics::CustomEvent(c.name, c.data, 3, AnalyticsCacheMergeType::None);
        ASSERT_FALSE(MyAnalytics::SentEvents().empty());
        EXPECT_EQ(MyAnalytics::SentEvents().back().id, c.id);
    }
    auto lines = engine::Analytics::ReadAll();
    ASSERT_EQ(lines.size(), cases.size());
    EXPECT_EQ(lines[0]["kind"], "design");
    EXPECT_EQ(lines[0]["id"], "start_level:5:VokLevel2");
    EXPECT_EQ(lines[0]["value"], 3.0);
}

TEST_F(Flow, MetaEventsBecomeDesignEvents) {
    MyMetaAnalytics::Init();
    MyMetaAnalytics::Init();  // a second set-up does not double the handlers
    // Raising the events directly runs the handlers that Init attached, without earning a rank or
    // editing a squad. Doubled handlers would give four events here instead of two.
    RankManager::OnRankAchieve().Invoke(RankType::General);
    SquadSaveManager::OnUpdateSquad().Invoke(7, 3);
    ASSERT_EQ(MyAnalytics::SentEvents().size(), 2u);
    EXPECT_EQ(MyAnalytics::SentEvents()[0].id, "rank_achieve:General");
    EXPECT_EQ(MyAnalytics::SentEvents()[1].id, "squad_update:7:3");
}

// Values sent under one merge type, and the single figure the flush must produce from them.
struct CacheCase {
    AnalyticsCacheMergeType merge;
    std::vector<float> values;
    float figure;
};

TEST_F(Flow, CachedEventsAreFlushedAsOneSumOrAverage) {
    const std::vector<CacheCase> cases = {
        {AnalyticsCacheMergeType::Average, {30, 40, 50}, 40},
        {AnalyticsCacheMergeType::Sum, {30, 40, 50}, 120},
        {AnalyticsCacheMergeType::Sum, {0, 0, 0}, 3},  // no value counts occurrences
    };
    int flushes = 0;
    for (auto& c : cases) {
        // The sent list keeps growing over the cases, so the new event is looked up at the size it
        // had before.
        auto before = MyAnalytics::SentEvents().size();
        // Name, parameters and merge type stay equal within a case, so the values fold into one
        // record: (30 + 40 + 50) / 3 = 40 as an average, 120 as a sum. Three zeros summed give 3.
        for (float v : c.values) MyAnalytics::CustomEvent("fps_check", {{"q", "High"}}, v, c.merge);
        EXPECT_EQ(MyAnalytics::SentEvents().size(), before);
        MyAnalytics::SendCachedEvents();
        ++flushes;
        ASSERT_EQ(MyAnalytics::SentEvents().size(), before + 1);
        EXPECT_EQ(MyAnalytics::SentEvents()[before].id, "fps_check:High");
        EXPECT_FLOAT_EQ(MyAnalytics::SentEvents()[before].value, c.figure);
        // The id rises by one per flush, not per cached event, and is kept twice: in the cache
        // record and in the preferences. The restart test below relies on these two copies.
        EXPECT_EQ(AnalyticsCache::save().id, flushes);
        EXPECT_EQ(engine::Prefs::GetInt(AnalyticsCache::kIdPrefKey), flushes);
    }
}

TEST_F(Flow, CachedFiguresSurviveARestartAndMismatchedIdsAreLogged) {
    MyAnalytics::CustomEvent("kills", {}, 2, AnalyticsCacheMergeType::Sum);
    SaveLoadDataManager::Save("QuestManagerSave", std::string("{}"));
    ApplicationLoader::CallSaveEvent();
    // No flush has happened yet, so the saved record's id is still 0 and disagrees with this 9.
    // The mismatch must be logged, but the cached figure is still sent, and the flush moves the id
    // from 0 to 1 rather than to 10.
    engine::Prefs::SetInt(AnalyticsCache::kIdPrefKey, 9);
    engine::Prefs::Save();

    Restart();
    engine::LogCapture log;
    MyAnalytics::SendCachedEvents();
    EXPECT_TRUE(log.Contains("Wrong ids"));
    ASSERT_EQ(MyAnalytics::SentEvents().size(), 1u);
    EXPECT_EQ(MyAnalytics::SentEvents()[0].id, "kills");
    EXPECT_FLOAT_EQ(MyAnalytics::SentEvents()[0].value, 2);
    EXPECT_EQ(AnalyticsCache::save().id, 1);  // goes on from the record's value
}

TEST_F(Flow, ResourceFlowMergesEqualRecordsAtTheNextSave) {
    // Records merge when id, type, item text and flag agree: 10 + 5 = 15. The third differs by its
    // flag and the fourth by its item text, so both stay separate.
    ResourceAnalytic::AddEvent(25, 10, AnalResType::QuestComplete, "", false);
    ResourceAnalytic::AddEvent(25, 5, AnalResType::QuestComplete, "", false);
    ResourceAnalytic::AddEvent(25, 3, AnalResType::QuestComplete, "", true);
    ResourceAnalytic::AddEvent(25, 4, AnalResType::QuestComplete, "shop_gold", false);
    ResourceAnalytic::AddEvent(31, 1, AnalResType::EnemyDeath, "", false);
    EXPECT_TRUE(engine::Analytics::ReadAll().empty());

    ApplicationLoader::CallSaveEvent();
    std::vector<nlohmann::json> sent;
    // Other kinds of lines may be written by the same save, so they are left out of the count.
    for (auto& line : engine::Analytics::ReadAll())
        if (line["kind"] == "resource") sent.push_back(line);
    ASSERT_EQ(sent.size(), 4u);
    auto expect = [](const nlohmann::json& j, int flow, const char* currency, float amount, const char* type,
                     const char* item) {
        EXPECT_EQ(j["flow"], flow);
        EXPECT_EQ(j["currency"], currency);
        EXPECT_EQ(j["amount"], amount);
        EXPECT_EQ(j["itemType"], type);
        EXPECT_EQ(j["itemId"], item);
    };
    // The flag decides the flow, 1 for false and 2 for true. With an empty item text, the number
    // takes its place as item id, here "25" and "31".
    expect(sent[0], 1, "Coin", 15, "QuestComplete", "25");
    expect(sent[1], 2, "Coin", 3, "QuestComplete", "25");
    expect(sent[2], 1, "Resource", 4, "QuestComplete", "shop_gold");
    expect(sent[3], 1, "Resource", 1, "EnemyDeath", "31");
    // The list must be empty after sending, or the next save would report the same amounts again.
    EXPECT_TRUE(ResourceAnalytic::pending().empty());
}

TEST_F(Flow, CorrectNameDropsTheParenthesisedSuffix) {
    // The space before the parenthesis goes too, and a name that is nothing but a suffix becomes
    // empty.
    EXPECT_EQ(MyAnalytics::GetCorrectName("Shell (Clone)"), "Shell");
    EXPECT_EQ(MyAnalytics::GetCorrectName("Shell"), "Shell");
    EXPECT_EQ(MyAnalytics::GetCorrectName("(Clone)"), "");
}

}  // namespace
}  // namespace qel::test
