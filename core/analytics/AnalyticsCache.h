#pragma once
// Design events sent as one summed or averaged figure; kept in the save store until flushed.
#include "core/analytics/MyAnalytics.h"

#include <boost/describe.hpp>

#include <map>
#include <string>

namespace qel {

class AnalyticsCache {
public:
    static constexpr const char* kSaveKey = "AnalyticsCache";
    static constexpr const char* kIdPrefKey = "AnalyticsCacheID";

    struct AnalyticsCacheSave {
        std::map<std::string, float> events;
        std::map<std::string, int> averageEventsCount;
        int id = 0;
    };

    static void AddEvent(const std::string& eventName, float value, AnalyticsCacheMergeType mergeType);
    // The figures to send (averages divided out); empties the cache and counts a flush.
    static std::map<std::string, float> GetAll();
    static void ClearAll();
    static void Save();
    static void LoadSave();
    static const AnalyticsCacheSave& save();

private:
    static AnalyticsCacheSave& EnsureLoaded();
};
BOOST_DESCRIBE_STRUCT(AnalyticsCache::AnalyticsCacheSave, (), (events, averageEventsCount, id))

}  // namespace qel
