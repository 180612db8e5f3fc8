/*
 * Holds a back, gradient and glow colour for each of six rarities as separate fields, plus the
 * maps that the getters search. The fields are the source and the maps a copy made by Build, so a
 * field changed later does not reach the getters until Build runs again.
 */
#pragma once
// Scene colours of the building cards per rarity: back, gradient and glow.
#include "core/data/ComponentRecords.h"
#include "engine/Color.h"
#include "engine/Object.h"

#include <map>

namespace qel {

class BuildingsWindowContentRarityColor : public engine::Component {
public:
    engine::Color commonBackColor{0.36f, 0.40f, 0.46f, 1}, commonGradientColor{0.28f, 0.31f, 0.36f, 1},
        commonGlowColor{0.80f, 0.84f, 0.90f, 1};
    engine::Color uncommonBackColor{0.25f, 0.55f, 0.30f, 1}, uncommonGradientColor{0.18f, 0.42f, 0.22f, 1},
        uncommonGlowColor{0.55f, 0.95f, 0.55f, 1};
    engine::Color rareBackColor{0.22f, 0.42f, 0.78f, 1}, rareGradientColor{0.16f, 0.30f, 0.60f, 1},
        rareGlowColor{0.50f, 0.75f, 1.00f, 1};
    engine::Color mythicBackColor{0.58f, 0.28f, 0.78f, 1}, mythicGradientColor{0.42f, 0.18f, 0.60f, 1},
        mythicGlowColor{0.85f, 0.55f, 1.00f, 1};
    engine::Color legendaryBackColor{0.88f, 0.62f, 0.18f, 1}, legendaryGradientColor{0.70f, 0.45f, 0.10f, 1},
        legendaryGlowColor{1.00f, 0.88f, 0.45f, 1};
    engine::Color epicBackColor{0.80f, 0.25f, 0.25f, 1}, epicGradientColor{0.60f, 0.16f, 0.16f, 1},
        epicGlowColor{1.00f, 0.55f, 0.50f, 1};

    // Empty means not built yet: each getter tests its own map for that before searching.
    std::map<RarityType, engine::Color> rarityBackColors;
    std::map<RarityType, engine::Color> rarityGradientColors;
    std::map<RarityType, engine::Color> rarityGlowColors;

    // White for a rarity without a colour.
    engine::Color GetBackColor(RarityType rarity);
    // Not const, like the other getters, because the first lookup may have to fill the maps.
    engine::Color GetGradientColor(RarityType rarity);
    engine::Color GetGlowColor(RarityType rarity);

    // Rebuilds even if a getter has already filled the maps, picking up the field values current
    // at that moment.
    void Start() override;

private:
    void Build();
};

}  // namespace qel
