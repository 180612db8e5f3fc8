#pragma once
// The shop's data: which tab sells which resource.
#include "core/data/ManagerRecords.h"

#include <utility>
#include <vector>

namespace qel {

class ShopWindowManager {
public:
    // Builds the tab-to-ids cache from the shop record.
    static void InitDataManager();
    // The first tab (in cache order) that sells id; StarterPack when none does.
    static ShopWindowTabType GetTabTypeById(int id);

    using TabIds = std::vector<std::pair<ShopWindowTabType, std::vector<int>>>;
    static const TabIds& cacheShopWindowResourcesIds();
};

}  // namespace qel
