/*
 * Turns the separate colour fields into three maps keyed by rarity and answers lookups from them.
 * Build fills all three maps together, either from Start or from the first getter that finds its
 * map empty, so callers need not wait for Start.
 */
#include "progression/windows/BuildingsWindowContentRarityColor.h"

namespace qel {
namespace {
// Uses find rather than operator[], which would insert an entry for an unknown rarity and leave
// the map no longer empty.
engine::Color Find(const std::map<RarityType, engine::Color>& m, RarityType r) {
    auto it = m.find(r);
    return it == m.end() ? engine::Color::White() : it->second;
}
}  // namespace

void BuildingsWindowContentRarityColor::Start() { Build(); }

void BuildingsWindowContentRarityColor::Build() {
    // Each row ties a rarity to its three colours; row order does not matter, since the maps are
    // keyed by rarity.
    const struct {
        RarityType rarity;
        engine::Color back, gradient, glow;
    } rows[] = {{RarityType::Common, commonBackColor, commonGradientColor, commonGlowColor},
                {RarityType::Uncommon, uncommonBackColor, uncommonGradientColor, uncommonGlowColor},
                {RarityType::Rare, rareBackColor, rareGradientColor, rareGlowColor},
                {RarityType::Mythic, mythicBackColor, mythicGradientColor, mythicGlowColor},
                {RarityType::Legendary, legendaryBackColor, legendaryGradientColor, legendaryGlowColor},
                {RarityType::Epic, epicBackColor, epicGradientColor, epicGlowColor}};
    for (const auto& r : rows) {
        // Assignment overwrites, so Start running after an early lookup refreshes the same six
        // keys instead of duplicating them.
        rarityBackColors[r.rarity] = r.back;
        rarityGradientColors[r.rarity] = r.gradient;
        rarityGlowColors[r.rarity] = r.glow;
    }
}

// A card may be bound before the component starts (the window opens in the same frame).
engine::Color BuildingsWindowContentRarityColor::GetBackColor(RarityType rarity) {
    if (rarityBackColors.empty()) Build();
    return Find(rarityBackColors, rarity);
}

engine::Color BuildingsWindowContentRarityColor::GetGradientColor(RarityType rarity) {
    if (rarityGradientColors.empty()) Build();
    return Find(rarityGradientColors, rarity);
}

engine::Color BuildingsWindowContentRarityColor::GetGlowColor(RarityType rarity) {
    if (rarityGlowColors.empty()) Build();
    return Find(rarityGlowColors, rarity);
}

}  // namespace qel
