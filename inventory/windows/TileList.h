#pragma once
// The tile pool every inventory list keeps: tiles are switched off instead of destroyed and
// the first switched-off one is reused, new ones come from a registered template.
#include "engine/Object.h"
#include "engine/Templates.h"

#include <cmath>
#include <vector>

namespace qel {

class TileList {
public:
    // The first tile switched off, or null.
    template <class T>
    static T* FreeTile(const std::vector<engine::Ref<T>>& items) {
        for (const auto& ref : items)
            if (auto* tile = ref.get(); tile && !tile->gameObject()->activeSelf()) return tile;
        return nullptr;
    }
    // A new tile of the template under `parent`, kept in the list; null when the template
    // has no such component.
    template <class T>
    static T* NewTile(std::vector<engine::Ref<T>>& items, const char* templateId, engine::Transform* parent) {
        auto* go = engine::Templates::Instantiate(templateId, parent);
        auto* tile = go ? go->GetComponent<T>() : nullptr;
        if (tile) items.emplace_back(tile);
        return tile;
    }
    template <class T>
    static int ActiveCount(const std::vector<engine::Ref<T>>& items) {
        int n = 0;
        for (const auto& ref : items)
            if (auto* tile = ref.get(); tile && tile->gameObject()->activeSelf()) ++n;
        return n;
    }
    template <class T>
    static void SwitchAllOff(const std::vector<engine::Ref<T>>& items) {
        for (const auto& ref : items)
            if (auto* tile = ref.get()) tile->gameObject()->SetActive(false);
    }
    // Rows of `columns` tiles, each row `rowStep` high.
    static float GridHeight(int tiles, int columns, float rowStep) {
        return tiles <= 0 ? 0 : static_cast<float>((tiles + columns - 1) / columns) * rowStep;
    }
};

}  // namespace qel
