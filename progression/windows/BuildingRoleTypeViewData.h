#pragma once
// Scene looks of the two building roles: icons and colours; read by the scene, no behaviour.
#include "core/data/ComponentRecords.h"
#include "engine/Color.h"
#include "engine/Object.h"

#include <map>
#include <string>

namespace qel {

class BuildingRoleTypeViewData : public engine::Component {
public:
    std::string towerTypeIconSprite;
    std::string barrackTypeIconSprite;
    engine::Color towerBackColor, towerGradientColor, towerGlowColor;
    engine::Color barrackBackColor, barrackGradientColor, barrackGlowColor;
    std::map<RarityType, engine::Color> roleTypeBackColors;
    std::map<RarityType, engine::Color> roleTypeGradientColors;
    std::map<RarityType, engine::Color> roleTypeGlowColors;
};

}  // namespace qel
