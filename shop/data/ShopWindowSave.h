#pragma once
// The player's shop record as the save file holds it: free takes per resource, once-only
// products, used first-purchase bonuses and the no-ads flag.
#include "core/data/DataTypes.h"
#include "core/data/ManagerRecords.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

namespace qel {

struct ShopWindowSave {
    static constexpr const char* SaveKey = "ShopWindowSave";
    // Only the ids listed here can be taken free; kept in the order the defaults give them.
    OrderedMap<int, int> ShopFreeDailyRewards;
    std::vector<std::string> OnlyOnePurchases;              // purchase order, no duplicates
    std::vector<ShopWindowTabType> FirstX2BonusPurchases;  // no duplicates
    bool NoAds = false;
};
BOOST_DESCRIBE_STRUCT(ShopWindowSave, (), (ShopFreeDailyRewards, OnlyOnePurchases, FirstX2BonusPurchases, NoAds))

}  // namespace qel
