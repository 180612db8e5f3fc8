#include "shop/ShopWindowManager.h"

#include "core/data/EntitiesDataManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <algorithm>

namespace qel {
namespace {
struct ShopState {
    ShopWindowManager::TabIds cache;
};
ShopState& S() { return engine::Global<ShopState>(); }

bool Holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
}  // namespace

void ShopWindowManager::InitDataManager() {
    auto& cache = S().cache;
    cache.clear();
    auto data = EntitiesDataManager::GetManagerData<ShopWindowDataManager>();
    if (!data) return;
    // First appearance over pages, sections and items, each id once per tab type.
    for (const auto& page : data->ShopWindowDatas)
        for (const auto& tab : page.TabDatas) {
            auto it = std::find_if(cache.begin(), cache.end(), [&](const auto& e) { return e.first == tab.TabType; });
            if (it == cache.end()) {
                cache.push_back({tab.TabType, {}});
                it = std::prev(cache.end());
            }
            for (const auto& item : tab.TabItemDatas)
                if (!Holds(it->second, item.Id)) it->second.push_back(item.Id);
        }
}

ShopWindowTabType ShopWindowManager::GetTabTypeById(int id) {
    for (const auto& [tab, ids] : S().cache)
        if (Holds(ids, id)) return tab;
    engine::Log::Error("ShopWindowManager => GetTabTypeById: {0} not contains in cacheShopWindowResourcesIds", id);
    return ShopWindowTabType::StarterPack;
}

const ShopWindowManager::TabIds& ShopWindowManager::cacheShopWindowResourcesIds() { return S().cache; }

}  // namespace qel
