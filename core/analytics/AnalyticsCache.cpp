/*
 * Accumulates event figures in a saved record and hands them out in one flush. EnsureLoaded loads
 * the record on first use and ties saving to the application's save event. GetAll turns sums into
 * averages, empties the record, raises its id and writes it. The id is also stored in the
 * preferences, and a mismatch between the two on load is logged.
 */
#include "core/analytics/AnalyticsCache.h"

#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Storage.h"

namespace qel {
namespace {
struct CacheState {
    bool loaded = false;
    AnalyticsCache::AnalyticsCacheSave save;
};
CacheState& S() { return engine::Global<CacheState>(); }
const int kSaveTag = 0;
}  // namespace

AnalyticsCache::AnalyticsCacheSave& AnalyticsCache::EnsureLoaded() {
    auto& s = S();
    if (!s.loaded) {
        s.loaded = true;
        LoadSave();
        ApplicationLoader::SaveEvent().Remove(&kSaveTag);
        ApplicationLoader::SaveEvent().Add(&kSaveTag, [] { Save(); });
    }
    return s.save;
}

const AnalyticsCache::AnalyticsCacheSave& AnalyticsCache::save() { return EnsureLoaded(); }

void AnalyticsCache::AddEvent(const std::string& eventName, float value, AnalyticsCacheMergeType mergeType) {
    auto& save = EnsureLoaded();
    // A new name starts from zero. For an average the samples are counted too: 10, 20 and 60 store
    // a sum of 90 and a count of 3, which GetAll turns into 30.
    save.events[eventName] += value;
    if (mergeType == AnalyticsCacheMergeType::Average) save.averageEventsCount[eventName] += 1;
}

std::map<std::string, float> AnalyticsCache::GetAll() {
    auto& save = EnsureLoaded();
    for (auto& [name, count] : save.averageEventsCount) {
        auto it = save.events.find(name);
        if (it != save.events.end()) {
            if (count != 0) it->second /= static_cast<float>(count);
        } else {
            engine::Log::Error("Something wrong!");
        }
    }
    auto result = std::move(save.events);
    // A moved-from map has no guaranteed content, so it is emptied explicitly before the save.
    ClearAll();
    save.id += 1;
    Save();
    return result;
}

void AnalyticsCache::ClearAll() {
    auto& save = EnsureLoaded();
    save.events = {};
    save.averageEventsCount = {};
}

void AnalyticsCache::Save() {
    auto& save = S().save;
    SaveLoadDataManager::Save(kSaveKey, save);
    engine::Prefs::SetInt(kIdPrefKey, save.id);
}

void AnalyticsCache::LoadSave() {
    auto& s = S();
    s.save = SaveLoadDataManager::Load<AnalyticsCacheSave>(kSaveKey);
    int prefId = engine::Prefs::GetInt(kIdPrefKey, 0);
    if (s.save.id != prefId) engine::Log::Error("Wrong ids");
}

}  // namespace qel
