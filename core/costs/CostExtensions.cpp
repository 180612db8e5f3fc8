/*
 * Cost lists are plain vectors searched from the front, so the first pair of a resource is the one
 * that lookups and additions act on, even when a list holds repeats. AddCount and MultiplyCount
 * change the list they are given, while the checks and sums leave their input alone. ToDictionary
 * is the way to collapse repeats into one total.
 */
#include "core/costs/CostExtensions.h"

#include "core/data/DataAssets.h"
#include "core/data/EntitiesDataManager.h"
#include "core/wallet/Stock.h"
#include "engine/Format.h"
#include "engine/Log.h"

#include <algorithm>

namespace qel {
namespace {
void AddTo(OrderedMap<int, int>& out, int id, int count) {
    auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.Key == id; });
    if (it == out.end())
        out.push_back({id, count});
    else
        it->Value += count;
}


// A template so that a const list yields a read-only iterator and a mutable one a writable
// iterator, which serves both GetCost overloads.
template <class List>
auto FirstOf(List& list, int resourceType) {
    return std::find_if(list.begin(), list.end(), [&](const Cost& c) { return c.ResourceType == resourceType; });
}
}  // namespace

std::optional<std::string> CostExtensions::ResourceName(const Cost& cost) {
    auto entity = EntitiesDataManager::GetEntity(cost.ResourceType);
    if (!entity) return std::nullopt;
    return entity->ItemNameShort;
}

ValueDropdownList<int> CostExtensions::GetFilteredTypeList() {
    ValueDropdownList<int> out;
    for (auto& asset : LoadDataAssets(ENTITIES_PATH))
        if (asset.kind == DataAssetKind::Entity && asset.entity)
            out.push_back({asset.entity->ItemNameShort, asset.entity->Id});
    return out;
}

void CostExtensions::AddCount(CostData& data, int resourceType, int count) {
    if (resourceType == 0) return;
    Cost* cost = GetCost(data, resourceType);
    if (!cost) {
        data.Cost.emplace_back(resourceType, 0);
        cost = &data.Cost.back();
    }
    // Shared by the found and the new pair. A negative count subtracts, and nothing stops the
    // total at zero.
    cost->Count += count;
}

void CostExtensions::AddCount(CostData& data, const CostData* other) {
    if (!other) {
        engine::Log::Error("SomethingWrong");
        return;
    }
    // A copy, so a list merged into itself adds each of its pairs once.
    const auto pairs = other->Cost;
    for (const auto& c : pairs) AddCount(data, c.ResourceType, c.Count);
}
void CostExtensions::AddCount(CostData& data, const CostData& other) { AddCount(data, &other); }

// The pointer refers into the vector, so appending to the list or scaling it can leave it
// dangling.
Cost* CostExtensions::GetCost(CostData& data, int resourceType) {
    auto it = FirstOf(data.Cost, resourceType);
    return it == data.Cost.end() ? nullptr : &*it;
}
const Cost* CostExtensions::GetCost(const CostData& data, int resourceType) {
    auto it = FirstOf(data.Cost, resourceType);
    return it == data.Cost.end() ? nullptr : &*it;
}

void CostExtensions::MultiplyCount(CostData& data, float multiplier) {
    if (multiplier == 0.0f || multiplier == 1.0f) return;
    std::vector<Cost> scaled;
    scaled.reserve(data.Cost.size());
    for (const auto& c : data.Cost) {
        const float product = static_cast<float>(c.Count) * multiplier;
        // Halves go to the even neighbour: at multiplier 0.5 a count of 5 gives 2.5 and then 2,
        // while 3 gives 1.5 and also 2.
        scaled.emplace_back(c.ResourceType, static_cast<int>(engine::Format::RoundHalfToEven(product)));
    }
    data.Cost = std::move(scaled);
}

// Pairs are compared one by one without summing repeats. An empty need list passes, and a resource
// absent from haveResources fails even for a need of 0.
bool CostExtensions::IsEnoughResources(const std::vector<Cost>& needResources,
                                       const std::vector<Cost>& haveResources) {
    for (const auto& need : needResources) {
        auto have = FirstOf(haveResources, need.ResourceType);
        if (have == haveResources.end() || have->Count < need.Count) return false;
    }
    return true;
}

// A returned pair keeps its full count, not the shortfall.
std::vector<Cost> CostExtensions::GetNotEnoughCost(const CostData& data) {
    std::vector<Cost> out;
    for (const auto& c : data.Cost)
        if (!Stock::IsEnough(c.ResourceType, c.Count)) out.push_back(c);
    return out;
}

// The pairs (3,2), (5,1), (3,4) give 3 with 6, then 5 with 1. Resource 0 is kept here, unlike in
// AddCount.
OrderedMap<int, int> CostExtensions::ToDictionary(const CostData* data) {
    OrderedMap<int, int> out;
    if (!data) return out;
    for (const auto& c : data->Cost) AddTo(out, c.ResourceType, c.Count);
    return out;
}
OrderedMap<int, int> CostExtensions::ToDictionary(const CostData& data) { return ToDictionary(&data); }

}  // namespace qel
