#pragma once
// The single entry for design events: builds the event id, sends it or hands it to the
// cache, flushes the cache at start-up and every fourth minute, and reports levels.
#include "core/flow/LevelResult.h"

#include <boost/describe/enum_to_string.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qel {

enum class AnalyticsCacheMergeType { None = 0, Sum = 1, Average = 2 };

// One parameter of a design event: only its text reaches the event id, the name fixes order.
struct AnalyticsParam {
    std::string name;
    std::optional<std::string> text;  // none adds nothing after the colon

    AnalyticsParam(std::string n, std::nullopt_t) : name(std::move(n)) {}
    AnalyticsParam(std::string n, const char* v) : name(std::move(n)), text(v ? std::optional<std::string>(v) : std::nullopt) {}
    AnalyticsParam(std::string n, std::string v) : name(std::move(n)), text(std::move(v)) {}
    AnalyticsParam(std::string n, bool v) : name(std::move(n)), text(v ? "True" : "False") {}
    AnalyticsParam(std::string n, float v);
    AnalyticsParam(std::string n, double v);
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    AnalyticsParam(std::string n, I v) : name(std::move(n)), text(std::to_string(v)) {}
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    AnalyticsParam(std::string n, E v) : name(std::move(n)) {
        const char* s = boost::describe::enum_to_string(v, nullptr);
        text = s ? std::string(s) : std::to_string(static_cast<std::int64_t>(v));
    }
};
using AnalyticsData = std::vector<AnalyticsParam>;

// What reached the outside analytics service; tests read it.
struct SentDesignEvent {
    std::string id;
    float value = 0;
};

class MyAnalytics {
public:
    static constexpr float SEND_CACHED_ANALYTICS_DELAY_MINUTES = 4.0f;
    static constexpr float SendCheckBatteryMinutesNeedLeft = 5.0f;

    // Builds the event id (name, then ":" and each parameter's text) and sends or caches it.
    // Never fails outward.
    static void CustomEvent(const std::string& eventName, const AnalyticsData& data = {}, float value = 0,
                            AnalyticsCacheMergeType mergeType = AnalyticsCacheMergeType::None);
    static std::string BuildEventId(const std::string& eventName, const AnalyticsData& data);

    // Start-up, after the window manager.
    static void Initialization();
    static void OnMinuteTick();
    static void SendCachedEvents();
    // Level start, once the battle is set up.
    static void OnStartLevel();
    // Level end: notes the finished level's scene; the reports follow once its result exists.
    static void OnFinishLevel(int level);
    static void OnLevelResultReady(const LevelResult& result);
    static void CheckDeviceFpsTrigger(const std::string& name);
    static void AppInstallSource();
    static void CheckDeviceBattery();
    static std::string GetCorrectName(const std::string& name);
    static void ServiceResourceEvent(int flowType, const std::string& currency, float amount,
                                     const std::string& itemType, const std::string& itemId);

    // The outside service's design event; written to the analytics sink.
    static void SendDesignEvent(const std::string& id, float value);
    static const std::vector<SentDesignEvent>& SentEvents();

    static float leftMinutesToSendCachedAnalytics();
    static float startBattery();
    static double startSessionTime();
};

}  // namespace qel
