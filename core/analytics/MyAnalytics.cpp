#include "core/analytics/MyAnalytics.h"

#include "engine/Statics.h"

#include <fmt/format.h>

namespace qel {
namespace {
struct AnalyticsState {
    std::vector<SentDesignEvent> sent;
};
AnalyticsState& S() { return engine::Global<AnalyticsState>(); }
}  // namespace

AnalyticsParam::AnalyticsParam(std::string n, float v) : name(std::move(n)), text(fmt::format("{}", v)) {}
AnalyticsParam::AnalyticsParam(std::string n, double v) : name(std::move(n)), text(fmt::format("{}", v)) {}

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
    try {
        std::string id = BuildEventId(eventName, data);
        (void)mergeType;  // the cache arrives with the analytics service
        SendDesignEvent(id, value);
    } catch (...) {
    }
}

void MyAnalytics::SendDesignEvent(const std::string& id, float value) { S().sent.push_back({id, value}); }

const std::vector<SentDesignEvent>& MyAnalytics::SentEvents() { return S().sent; }

}  // namespace qel
