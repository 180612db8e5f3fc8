/*
 * Resolves an item's name through the entity store and sums a pair list by id with a linear search
 * that preserves order.
 */
#include "core/costs/ItemsList.h"

#include "core/data/EntitiesDataManager.h"

#include <algorithm>

namespace qel {

std::optional<std::string> ItemAndCount::ItemName() const {
    auto entity = EntitiesDataManager::GetEntity(Id);
    if (!entity) return std::nullopt;
    return entity->ItemNameShort;
}

OrderedMap<int, int> ItemsList::ToDictionary() const {
    OrderedMap<int, int> out;
    // An absent list and an empty one both give an empty result.
    if (!Items) return out;
    for (const auto& i : *Items) {
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.Key == i.Id; });
        if (it == out.end())
            out.push_back({i.Id, i.Count});
        else
            it->Value += i.Count;
    }
    return out;
}

}  // namespace qel
