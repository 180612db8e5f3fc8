#pragma once
// The single entry for design events. The full service (event cache, level reports,
// meta-game events) builds on this; senders only ever call CustomEvent.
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
    // Builds the event id (name, then ":" and each parameter's text) and sends or caches it.
    // Never fails outward.
    static void CustomEvent(const std::string& eventName, const AnalyticsData& data = {}, float value = 0,
                            AnalyticsCacheMergeType mergeType = AnalyticsCacheMergeType::None);
    static std::string BuildEventId(const std::string& eventName, const AnalyticsData& data);

    // The outside service's design event; written to the analytics sink.
    static void SendDesignEvent(const std::string& id, float value);
    static const std::vector<SentDesignEvent>& SentEvents();
};

}  // namespace qel
