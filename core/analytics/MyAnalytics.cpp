/*
 * Builds event ids from a name and parameters and routes each event either straight to the
 * analytics service or into the cache. Initialization takes the session's baselines, subscribes to
 * minute ticks and level events and flushes the cache, and the minute tick repeats that flush at a
 * fixed interval. A level's end takes two steps: the scene name is stored at the finish, and the
 * events go out once the result is ready.
 */
#include "core/analytics/MyAnalytics.h"

#include "core/analytics/AnalyticsCache.h"
#include "core/app/ApplicationInfo.h"
#include "core/flow/BattleEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/UnixTime.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/levels/LevelsManager.h"
#include "core/quality/FPSDisplay.h"
#include "core/quality/FPSTest.h"
#include "engine/Analytics.h"
#include "engine/Format.h"
#include "engine/Statics.h"

#include <fmt/format.h>

#include <optional>

namespace qel {
namespace {
struct PendingFinish {
    std::string sceneName;
};
struct AnalyticsState {
    std::vector<SentDesignEvent> sent;
    float leftMinutesToSendCachedAnalytics = 0;
    float startBattery = 0;
    double startSessionTime = 0;
    float leftMin = 0;
    std::optional<PendingFinish> pendingFinish;
};
AnalyticsState& S() { return engine::Global<AnalyticsState>(); }
const int kTag = 0;
}  // namespace

AnalyticsParam::AnalyticsParam(std::string n, float v) : name(std::move(n)), text(fmt::format("{}", v)) {}
AnalyticsParam::AnalyticsParam(std::string n, double v) : name(std::move(n)), text(fmt::format("{}", v)) {}

// Joins the event name and the parameter values with colons. The parameters' own names are left
// out, so their order carries the meaning: start_level with the texts 3 and Cave gives
// start_level:3:Cave. A parameter without text still adds its colon, which keeps the later fields
// in place.
std::string MyAnalytics::BuildEventId(const std::string& eventName, const AnalyticsData& data) {
    std::string id = eventName;
    for (auto& p : data) {
        id += ':';
        if (p.text) id += *p.text;
    }
    return id;
}

void MyAnalytics::CustomEvent(const std::string& eventName, const AnalyticsData& data, float value,
                              AnalyticsCacheMergeType mergeType) {
    // Whatever is thrown while the event is built, sent or cached ends here, so a failed event
    // does not interrupt the caller.
    try {
        std::string id = BuildEventId(eventName, data);
        if (mergeType == AnalyticsCacheMergeType::None) {
            SendDesignEvent(id, value);
        } else {
            // A cached event without a value counts occurrences.
            AnalyticsCache::AddEvent(id, value == 0 ? 1.0f : value, mergeType);
        }
    } catch (...) {
    }
}

void MyAnalytics::SendDesignEvent(const std::string& id, float value) {
    // Recorded before the service is called, so SentEvents lists the event even if that call
    // throws.
    S().sent.push_back({id, value});
    engine::Analytics::DesignEvent(id, value);
}

const std::vector<SentDesignEvent>& MyAnalytics::SentEvents() { return S().sent; }
float MyAnalytics::leftMinutesToSendCachedAnalytics() { return S().leftMinutesToSendCachedAnalytics; }
float MyAnalytics::startBattery() { return S().startBattery; }
double MyAnalytics::startSessionTime() { return S().startSessionTime; }

void MyAnalytics::Initialization() {
    auto& s = S();
    // Baseline for CheckDeviceBattery, scaled by 100 like the later reading it is compared with.
    s.startBattery = ApplicationInfo::batteryLevel() * 100.0f;
    s.startSessionTime = UnixTime::TimeSecondsUtc();
    s.leftMin = 5;
    s.leftMinutesToSendCachedAnalytics = SEND_CACHED_ANALYTICS_DELAY_MINUTES;
    // Each handler is removed under the tag before it is added, so a repeated Initialization does
    // not make the events arrive twice.
    FrameUpdateEvent::OnMinuteTick.Remove(&kTag);
    FrameUpdateEvent::OnMinuteTick.Add(&kTag, [] { OnMinuteTick(); });
    BattleEvents::OnStartLevel().Remove(&kTag);
    BattleEvents::OnStartLevel().Add(&kTag, [] { OnStartLevel(); });
    GameManager::OnFinishLevel().Remove(&kTag);
    GameManager::OnFinishLevel().Add(&kTag, [](int level) { OnFinishLevel(level); });
    GameManager::OnLevelResultReady().Remove(&kTag);
    GameManager::OnLevelResultReady().Add(&kTag, [](const LevelResult& r) { OnLevelResultReady(r); });
    // Figures saved by an earlier session go out now instead of waiting for the first full
    // interval.
    SendCachedEvents();
}

void MyAnalytics::OnMinuteTick() {
    auto& s = S();
    s.leftMinutesToSendCachedAnalytics -= 1;
    if (s.leftMinutesToSendCachedAnalytics <= 0) {
        s.leftMinutesToSendCachedAnalytics = SEND_CACHED_ANALYTICS_DELAY_MINUTES;
        SendCachedEvents();
    }
}

void MyAnalytics::SendCachedEvents() {
    // The cached id already contains its parameters, so an empty list leaves it unchanged. The
    // type must be None: any other would put the figure back into the cache that GetAll has just
    // emptied.
    for (auto& [id, figure] : AnalyticsCache::GetAll()) CustomEvent(id, {}, figure, AnalyticsCacheMergeType::None);
}

void MyAnalytics::OnStartLevel() {
    try {
        int level = LevelsManager::CurrentLevel();
        engine::Analytics::GameStarted(level);
        CustomEvent("start_level", {{"level", level}, {"sceneName", LevelsManager::GetLevelSceneName()}}, 0,
                    AnalyticsCacheMergeType::None);
    } catch (...) {
    }
}

void MyAnalytics::OnFinishLevel(int /*level*/) {
    try {
        // The current level is still the finished one here; a win advances it before the result is ready.
        S().pendingFinish = PendingFinish{LevelsManager::GetLevelSceneName()};
    } catch (...) {
    }
}

void MyAnalytics::OnLevelResultReady(const LevelResult& result) {
    try {
        auto& s = S();
        // A result with no stored finish, or a second result for the same one, sends nothing.
        if (!s.pendingFinish) return;
        std::string sceneName = std::move(s.pendingFinish->sceneName);
        // Reset before anything is sent, so if sending throws, a later result does not report this
        // finish again.
        s.pendingFinish.reset();
        CustomEvent("fps_check", {{"Level", result.Level}}, static_cast<float>(result.FPS_avg),
                    AnalyticsCacheMergeType::None);
        engine::Analytics::GameFinished(result.IsComplete, result.LevelExperience);
        CustomEvent("finish_level",
                    {{"level", result.Level},
                     {"IsComplete", result.IsComplete},
                     {"isLeave", result.IsLeaveMatch},
                     {"sceneName", sceneName}},
                    static_cast<float>(result.LevelTime), AnalyticsCacheMergeType::None);
    } catch (...) {
    }
}

void MyAnalytics::CheckDeviceFpsTrigger(const std::string& name) {
    int average = FPSDisplay::GetFPS().avg;
    // A zero average is left out; CustomEvent would cache it as 1 and drag the merged average
    // down.
    if (average == 0) return;
    CustomEvent("fps_check", {{"qualitySetting", FPSTest::QualitySetting()}, {"triggerName", name}},
                static_cast<float>(average), AnalyticsCacheMergeType::Average);
}

void MyAnalytics::AppInstallSource() {
    CustomEvent("app_install", {{"source", ApplicationInfo::installerName()}}, 0, AnalyticsCacheMergeType::None);
}

void MyAnalytics::CheckDeviceBattery() {
    auto& s = S();
    if (ApplicationInfo::batteryCharging()) return;
    float current = ApplicationInfo::batteryLevel() * 100.0f;
    // A level above the baseline would give a negative drain, so it becomes the new baseline and
    // nothing is sent.
    if (current > s.startBattery) {
        s.startBattery = current;
        return;
    }
    double minutes = (UnixTime::TimeSecondsUtc() - s.startSessionTime) / 60.0;
    // With a baseline of 80, a level of 74 and 30 minutes since the session began, the drain is
    // 0.2 per minute. If no time has passed it is 0, which avoids dividing by zero.
    double perMinute = minutes > 0 ? (s.startBattery - current) / minutes : 0.0;
    // The rate travels as text inside the id, and the event's own value stays 0.
    CustomEvent("battery_check",
                {{"qualitySetting", FPSTest::QualitySetting()}, {"batteryPerMin", engine::Format::Named(perMinute, "0.##")}},
                0, AnalyticsCacheMergeType::None);
}

// Cuts a name at its first opening parenthesis: in "Orc (2)" that is position 4, so the first
// three characters, "Orc", remain. A name without one comes back unchanged.
std::string MyAnalytics::GetCorrectName(const std::string& name) {
    auto pos = name.find('(');
    if (pos == std::string::npos) return name;
    // The blank before the parenthesised suffix goes too; a leading "(" leaves nothing.
    return pos == 0 ? std::string() : name.substr(0, pos - 1);
}

void MyAnalytics::ServiceResourceEvent(int flowType, const std::string& currency, float amount,
                                       const std::string& itemType, const std::string& itemId) {
    engine::Analytics::ResourceEvent(flowType, currency, amount, itemType, itemId);
}

}  // namespace qel
