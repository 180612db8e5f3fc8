#include "engine/physics/Layers.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 10> kNames{{
    {LayerMask::Default, "Default"},
    {LayerMask::TransparentFX, "TransparentFX"},
    {LayerMask::IgnoreRaycast, "Ignore Raycast"},
    {LayerMask::Water, "Water"},
    {LayerMask::UI, "UI"},
    {LayerMask::Wall, "Wall"},
    {LayerMask::ExplosionInteraction, "ExplosionInteraction"},
    {LayerMask::MainCharacterLayer, "MainCharacterLayer"},
    // What world interaction zones react to.
    {11, "ResourcesInteraction"},
    {LayerMask::UnitSearch, "UnitSearch"},
}};

// A search sphere looks for bodies; a hundred units' spheres meeting each other would be
// thousands of pairs a step that every receiver throws away.
constexpr std::array<std::pair<int, int>, 1> kIgnored{{{LayerMask::UnitSearch, LayerMask::UnitSearch}}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (auto& [n, s] : kNames)
        if (s == name) return n;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (auto& [n, s] : kNames)
        if (n == layer) return std::string(s);
    return {};
}

std::span<const std::pair<int, int>> LayerMask::IgnoredByDefault() { return kIgnored; }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

}  // namespace engine
