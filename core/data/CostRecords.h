#pragma once
// Resource and count pairs: prices, rewards and wallet contents in the data.
#include <boost/describe.hpp>

#include <vector>

#include "core/data/DataTypes.h"

namespace qel {

struct Cost : IEComponentData {
    static constexpr bool ClassRecord = true;
    int ResourceType = 0;  // resource entity id; 0 = no resource
    int Count = 0;
    Cost() = default;
    Cost(int resourceType, int count) : ResourceType(resourceType), Count(count) {}
    bool operator==(const Cost& o) const { return ResourceType == o.ResourceType && Count == o.Count; }
};
BOOST_DESCRIBE_STRUCT(Cost, (), (ResourceType, Count))

struct CostData {
    std::vector<::qel::Cost> Cost;
    bool operator==(const CostData&) const = default;
};
BOOST_DESCRIBE_STRUCT(CostData, (), (Cost))

struct CostList : IEComponentData {
    static constexpr bool ClassRecord = true;
    CostData Cost;
};
BOOST_DESCRIBE_STRUCT(CostList, (), (Cost))

}  // namespace qel
