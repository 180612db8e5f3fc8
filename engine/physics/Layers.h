#pragma once
// Named layers with fixed numbers, and masks built from names. Scenes, templates and
// designer data refer to layers by name; the numbers never change between builds.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class LayerMask {
public:
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;  // the layer taps on the battlefield leave out
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Wall = 8;
    static constexpr int ExplosionInteraction = 9;
    static constexpr int MainCharacterLayer = 10;
    static constexpr int UnitSearch = 12;  // units' search spheres
    static constexpr int Count = 32;

    static constexpr int AllLayers = ~0;
    // Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycast);

    // -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name);
    // "" for a number without a name.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    static bool Contains(int mask, int layer) { return layer >= 0 && layer < Count && (mask & (1 << layer)) != 0; }

    // The project's collision matrix: the layer pairs a fresh physics world never lets touch.
    static std::span<const std::pair<int, int>> IgnoredByDefault();
};

}  // namespace engine
