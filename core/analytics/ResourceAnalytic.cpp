/*
 * Resource flow records are queued in one process-wide list and leave it only when the save event
 * fires. The first AddEvent hooks SendData into ApplicationLoader's save event, and later calls
 * just append. On a save, records that agree in everything but amount are merged and passed to
 * MyAnalytics as one event per group. CheckData stands apart from that path: it logs net amounts
 * for a list the caller supplies.
 */
#include "core/analytics/ResourceAnalytic.h"

#include "core/analytics/MyAnalytics.h"
#include "core/app/ApplicationLoader.h"
#include "core/data/EntitiesDataManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <boost/describe/enum_to_string.hpp>

namespace qel {
namespace {
struct ResourceState {
    bool setUp = false;
    std::map<std::string, AnalCurrencyType> itemIdToCurrencyType{{"25", AnalCurrencyType::Coin}};
    std::vector<ResourceEventData> list;
};
ResourceState& S() { return engine::Global<ResourceState>(); }
// Only the address is used, as the key for this handler in the save event.
const int kSaveTag = 0;

// A value with no described name falls back to its number as text, so the result is never empty.
template <class E>
std::string Name(E v) {
    const char* s = boost::describe::enum_to_string(v, nullptr);
    return s ? s : std::to_string(static_cast<int>(v));
}
}  // namespace

std::map<std::string, std::string> ResourceEventData::ToDictionary() const {
    return {{"flowType", std::to_string(FlowType)},
            {"currency", Name(CurrencyType)},
            {"amount", std::to_string(Amount)},
            {"itemType", Name(ResourceItemType)},
            {"itemId", ItemId}};
}

void ResourceAnalytic::EnsureSetUp() {
    auto& s = S();
    if (s.setUp) return;
    s.setUp = true;
    // Removing first keeps a single handler under this key even if the event already holds one.
    ApplicationLoader::SaveEvent().Remove(&kSaveTag);
    ApplicationLoader::SaveEvent().Add(&kSaveTag, [] { SendData(); });
}

void ResourceAnalytic::AddEvent(int resourceType, int count, AnalResType source, const std::string& itemId,
                                bool isSinkEvent) {
    EnsureSetUp();
    ResourceEventData data;
    data.ItemId = itemId.empty() ? std::to_string(resourceType) : itemId;
    // The lookup goes by the final ItemId text: resource 25 with an empty itemId becomes "25" and
    // so Coin, while resource 7 becomes "7" and falls back to Resource.
    auto it = S().itemIdToCurrencyType.find(data.ItemId);
    data.CurrencyType = it != S().itemIdToCurrencyType.end() ? it->second : AnalCurrencyType::Resource;
    data.FlowType = isSinkEvent ? 2 : 1;
    data.Amount = count;
    data.ResourceItemType = source;
    AddEvent(data);
}

void ResourceAnalytic::AddEvent(const ResourceEventData& eventData) {
    EnsureSetUp();
    S().list.push_back(eventData);
}

// Groups keep the order of their first record. Flow type is part of the match, so gains and
// spendings stay apart: coin source 5, sink 2, source 3 of one reason and item give source 8 and
// sink 2.
std::vector<ResourceEventData> ResourceAnalytic::Merge(const std::vector<ResourceEventData>& records) {
    std::vector<ResourceEventData> merged;
    for (auto& r : records) {
        bool found = false;
        for (auto& m : merged) {
            if (m.IsMatch(r)) {
                m.Amount += r.Amount;
                found = true;
                break;
            }
        }
        if (!found) merged.push_back(r);
    }
    return merged;
}

void ResourceAnalytic::SendData() {
    auto merged = Merge(S().list);
    // Cleared before sending, so a record queued while the events go out waits for the next save.
    S().list.clear();
    for (auto& m : merged)
        MyAnalytics::ServiceResourceEvent(m.FlowType, Name(m.CurrencyType), static_cast<float>(m.Amount),
                                          Name(m.ResourceItemType), m.ItemId);
}

void ResourceAnalytic::CheckData(const std::vector<ResourceEventData>& mergedData) {
    std::map<std::string, int> net;
    std::vector<std::string> order;
    for (auto& d : mergedData) {
        // Tested before the next line, whose operator[] would insert the id. The separate order
        // list is needed because the map sorts ids as text.
        if (!net.count(d.ItemId)) order.push_back(d.ItemId);
        net[d.ItemId] += d.FlowType == 2 ? -d.Amount : d.Amount;
    }
    for (auto& id : order) {
        std::string name = id;
        try {
            // An item id need not be a number; stoi throws then, and the id itself stays as the
            // logged name.
            if (auto e = EntitiesDataManager::GetEntityIgnoreMissing(std::stoi(id))) name = e->ItemNameShort;
        } catch (...) {
        }
        engine::Log::Info("{}:{}", name, net[id]);
    }
}

const std::vector<ResourceEventData>& ResourceAnalytic::pending() { return S().list; }

}  // namespace qel
