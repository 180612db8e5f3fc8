#pragma once
// Operations on the cost records of the data (Cost, CostData): names, merging, scaling,
// checks against a list or the wallet, and sums by resource.
#include "core/data/CostRecords.h"
#include "core/data/DataTypes.h"
#include "core/data/EditorDataHelpers.h"

#include <optional>
#include <string>
#include <vector>

namespace qel {

class CostExtensions {
public:
    // The editor folder of resource entities.
    static constexpr const char* ENTITIES_PATH = "Data/Entities/Resource";

    // ItemNameShort of the resource entity; nothing when the entity is unknown (logged by the store).
    static std::optional<std::string> ResourceName(const Cost& cost);
    // Resource entity assets as (ItemNameShort, id), without an empty first entry.
    static ValueDropdownList<int> GetFilteredTypeList();

    // Adds to the first cost of that resource, appending one at 0 when there is none;
    // resource 0 is ignored.
    static void AddCount(CostData& data, int resourceType, int count);
    // Every pair of the other list in order; an absent list logs "SomethingWrong".
    static void AddCount(CostData& data, const CostData* other);
    static void AddCount(CostData& data, const CostData& other);
    // The first cost of that resource, or nothing.
    static Cost* GetCost(CostData& data, int resourceType);
    static const Cost* GetCost(const CostData& data, int resourceType);
    // Exactly 0 or 1 changes nothing; otherwise a new list with counts round(count x multiplier),
    // the product in single precision, halves to even.
    static void MultiplyCount(CostData& data, float multiplier);
    // Every need pair met by the first have pair of its resource.
    static bool IsEnoughResources(const std::vector<Cost>& needResources, const std::vector<Cost>& haveResources);
    // The pairs, in order, that the wallet does not cover.
    static std::vector<Cost> GetNotEnoughCost(const CostData& data);

    // Sum of the counts per resource, in order of first appearance; empty for an absent list.
    static OrderedMap<int, int> ToDictionary(const CostData* data);
    static OrderedMap<int, int> ToDictionary(const CostData& data);
};

}  // namespace qel
